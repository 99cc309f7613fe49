/*
 * Checks what Instantiate produces by copying the Island template and small trees built in code.
 * References between parts of a copied tree must lead into the copy, and references to anything
 * else must stay shared. The tests read the copies through path lookups, through the calls log
 * that the test components append to when the engine wakes them, and through dumps compared with
 * the source. Since that log is shared, a test clears it before the step whose calls it wants to
 * see alone.
 */
#include <string>
#include <vector>

#include "AssetTest.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/ObjectDump.h"
#include "platform/assets/SceneManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/math/Quaternion.h"

using namespace Engine;
using namespace AssetTests;

namespace {

class InstantiateTest : public AssetTest {
protected:
    // EXPECT_NE is used here because the fatal ASSERT macros need a function returning void; a
    // failed load is recorded, and the null pointer still goes back to the test.
    GameObject* IslandTemplate() {
        auto* island = Resources::Load<GameObject>("prefabs/Island");
        EXPECT_NE(island, nullptr);
        return island;
    }
};

// The path starts below root and leaves out root's own name, as in "Obstacles/Glass1". A path that
// leads nowhere gives null.
GameObject* Child(GameObject* root, const char* path) {
    Transform* found = root->transform()->Find(path);
    return found ? found->gameObject() : nullptr;
}

// Null stands for a missing object as well as for a missing component, so one check of the result
// covers both.
template <class T> T* ComponentAt(GameObject* root, const char* path) {
    GameObject* object = Child(root, path);
    return object ? object->GetComponent<T>() : nullptr;
}

// Works on the template as well as on copies, because the rule is the same for both: a reference
// inside the tree leads to that same tree. The trace names the object, so a failure tells which of
// the trees broke it.
void ExpectPointsIntoItself(GameObject* copy, GameObject* bulletTemplate) {
    SCOPED_TRACE(copy->name() + " #" + std::to_string(copy->GetInstanceID()));
    auto* island = copy->GetComponent<ShelfBehaviour>();
    auto* glass1 = ComponentAt<CrateBehaviour>(copy, "Obstacles/Glass1");
    auto* glass2 = ComponentAt<CrateBehaviour>(copy, "Obstacles/Glass2");
    // Leaves this helper only, not the calling test, so the remaining trees are still examined.
    ASSERT_TRUE(island && glass1 && glass2);
    ASSERT_EQ(island->obstacles.size(), 2u);
    EXPECT_EQ(island->obstacles[0].get(), glass1);
    EXPECT_EQ(island->obstacles[1].get(), glass2);
    EXPECT_EQ(island->volume.get(), Child(copy, "Volume")->transform());
    EXPECT_EQ(island->self.get(), copy);
    // This reference sits in a nested struct, so copying has to look inside struct fields as well
    // as at the component's direct references.
    EXPECT_EQ(island->spawn.point.get(), glass2->transform());
    EXPECT_EQ(island->spawn.delay, 0.5f);
    EXPECT_EQ(island->onCleared.GetPersistentTarget(0), glass1);
    EXPECT_EQ(glass1->island.get(), island);
    EXPECT_EQ(glass2->island.get(), island);
    EXPECT_EQ(glass1->neighbour.get(), glass2);
    EXPECT_EQ(glass2->neighbour.get(), glass1);
    EXPECT_EQ(island->bullet.get(), bulletTemplate); // outside the tree: shared
}

TEST_F(InstantiateTest, APrefabCopiedTwiceHasEveryInternalReferenceInItsOwnCopyAndSharesExternalOnes) {
    GameObject* prefab = IslandTemplate();
    auto* bullet = Resources::Load<GameObject>("prefabs/Bullet");
    ASSERT_NE(bullet, nullptr);
    // The template is checked first, so a failure on a copy can be told apart from a template that
    // was loaded wrongly.
    ExpectPointsIntoItself(prefab, bullet);

    GameObject* a = Instantiate(prefab);
    GameObject* b = Instantiate(prefab);
    ASSERT_TRUE(a && b);
    ExpectPointsIntoItself(a, bullet);
    ExpectPointsIntoItself(b, bullet);
    EXPECT_NE(a->GetComponent<ShelfBehaviour>()->obstacles[0].get(),
              b->GetComponent<ShelfBehaviour>()->obstacles[0].get());

    // The event list of a copy calls its own obstacle.
    a->GetComponent<ShelfBehaviour>()->onCleared.Invoke();
    // Target 0 of the event is Glass1, so invoking it on a must shatter that crate alone. A target
    // still shared with the template would show up in the third check instead.
    EXPECT_TRUE(ComponentAt<CrateBehaviour>(a, "Obstacles/Glass1")->shattered);
    EXPECT_FALSE(ComponentAt<CrateBehaviour>(b, "Obstacles/Glass1")->shattered);
    EXPECT_FALSE(ComponentAt<CrateBehaviour>(prefab, "Obstacles/Glass1")->shattered);

    // Apart from liveness, the copies are the template again, field for field.
    ComponentAt<CrateBehaviour>(a, "Obstacles/Glass1")->shattered = false;
    EXPECT_EQ(Dump(*a), Dump(*prefab));
    EXPECT_EQ(Dump(*b), Dump(*prefab));
}

TEST_F(InstantiateTest, TheTemplateNeverWakesAndEachCopyWakesOnceWithItsFieldsAlreadySet) {
    GameObject* prefab = IslandTemplate();
    StepFrames(2);
    // Loading the template and running two frames must record no lifecycle call.
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(prefab->activeInHierarchy());
    EXPECT_EQ(GameObject::Find("Glass1"), nullptr);
    EXPECT_EQ(Scene::FindObjectOfType<ShelfBehaviour>(true), nullptr);

    GameObject* copy = Instantiate(prefab);
    // The inactive Spare does not wake; depth first, Awake then OnEnable per component.
    EXPECT_EQ(calls, (std::vector<std::string>{"Island.Awake", "Glass1.Awake hp=3", "Glass1.OnEnable",
                                               "Glass2.Awake hp=5", "Glass2.OnEnable"}));
    // The counter starts at -1 and is filled by Awake, so 2 proves that both obstacle references
    // already led into the copy when Awake ran. Redirecting them after waking would give 0.
    EXPECT_EQ(copy->GetComponent<ShelfBehaviour>()->obstaclesInOwnTreeAtAwake, 2);
    EXPECT_EQ(copy->scene(), SceneManager::GetActiveScene());
    EXPECT_TRUE(copy->activeInHierarchy());
    calls.clear();
    StepFrames(1);
    // Start waits for the next frame, after the whole copy has woken. The shelf is absent because
    // it records nothing but Awake.
    EXPECT_EQ(calls, (std::vector<std::string>{"Glass1.Start", "Glass2.Start"}));

    GameObject* spare = Child(copy, "Obstacles/Spare");
    EXPECT_FALSE(spare->activeSelf());
    EXPECT_FALSE(spare->GetComponent<CrateBehaviour>()->enabled());
    EXPECT_EQ(Child(copy, "Obstacles/Glass1")->layer(), 10);
    EXPECT_EQ(Child(copy, "Obstacles/Glass1")->tag(), "Obstacle");
}

// Positions and scales come out of float arithmetic, so each axis is compared with a tolerance
// instead of exactly.
void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4);
    EXPECT_NEAR(actual.y, expected.y, 1e-4);
    EXPECT_NEAR(actual.z, expected.z, 1e-4);
}

TEST_F(InstantiateTest, TheCopyIsPlacedAsAskedAndTheComponentFormReturnsTheCopysComponent) {
    GameObject* prefab = IslandTemplate();
    GameObject* holder = GameObject::Create("holder");
    holder->transform()->SetPosition({10, 0, 0});

    GameObject* root = Instantiate(prefab);
    EXPECT_EQ(root->transform()->parent(), nullptr);
    // Without a parent the template's own position is kept as the world position.
    ExpectNear(root->transform()->position(), {1, 2, 3});
    ExpectNear(Child(root, "Obstacles/Glass2")->transform()->lossyScale(), {4, 3, 0.3f});

    GameObject* local = Instantiate(prefab, holder->transform());
    EXPECT_EQ(local->transform()->parent(), holder->transform());
    // The two-argument form reads the template's position as local to the parent: 10 + 1 gives 11
    // on x.
    ExpectNear(local->transform()->position(), {11, 2, 3});

    GameObject* world = Instantiate(prefab, holder->transform(), true);
    // With true the world position is kept, so x stays 1 although the holder is at 10.
    ExpectNear(world->transform()->position(), {1, 2, 3});

    GameObject* placed =
        Instantiate(prefab, glm::vec3(0, 0, 50), Quaternion::identity(), holder->transform());
    // An explicit position is in world space even when a parent is given; read as local it would
    // end up at x = 10.
    ExpectNear(placed->transform()->position(), {0, 0, 50});
    ExpectNear(placed->transform()->forward(), {0, 0, 1});

    auto* templateIsland = prefab->GetComponent<ShelfBehaviour>();
    // Passing a component copies its whole object and returns the matching component of the copy.
    ShelfBehaviour* island = Instantiate(templateIsland);
    ASSERT_NE(island, nullptr);
    EXPECT_NE(island, templateIsland);
    EXPECT_EQ(island->self.get(), island->gameObject());
    EXPECT_TRUE(island->gameObject()->activeInHierarchy());

    auto* glass = ComponentAt<CrateBehaviour>(prefab, "Obstacles/Glass1");
    CrateBehaviour* glassCopy = Instantiate(glass, holder->transform());
    EXPECT_EQ(glassCopy->gameObject()->name(), "Glass1");
    // Only Glass1 and what lies below it is copied here, so references to its siblings and
    // ancestors count as external and still lead into the template.
    EXPECT_EQ(glassCopy->island.get(), templateIsland); // its island was outside the copied subtree
    EXPECT_EQ(glassCopy->neighbour.get(), ComponentAt<CrateBehaviour>(prefab, "Obstacles/Glass2"));
}

TEST_F(InstantiateTest, ALiveObjectCopiesItsFieldsButNotItsRuntimeListeners) {
    GameObject* outside = GameObject::Create("outside");
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(root->transform());
    auto* obstacle = child->AddComponent<CrateBehaviour>();
    obstacle->hitPoints = 7;
    obstacle->SetEnabled(false);
    auto* island = root->AddComponent<ShelfBehaviour>();
    // The null entry checks that an empty reference keeps its place in the list and is not
    // dropped.
    island->obstacles = {obstacle, nullptr};
    island->self = outside;
    // A persistent listener is stored as a target and a method name, which makes it possible to
    // copy and to write out; the lambda added below has neither.
    island->onCleared.AddPersistentListener(obstacle, "Shatter");
    int runtimeCalls = 0;
    island->onCleared.AddListener([&] { ++runtimeCalls; });
    root->AddComponent<Unregistered>();
    // Drops what building the source recorded, so the later comparison sees the copy's calls
    // alone.
    calls.clear();

    GameObject* copy = Instantiate(root);
    EXPECT_TRUE(
        console.Contains("Instantiate: components of unregistered types were not copied: Unregistered."));
    auto* copiedIsland = copy->GetComponent<ShelfBehaviour>();
    auto* copiedObstacle = ComponentAt<CrateBehaviour>(copy, "child");
    ASSERT_TRUE(copiedIsland && copiedObstacle);
    // A component of an unregistered type is skipped with a message, and the rest of the object is
    // still copied.
    EXPECT_EQ(copy->GetComponent<Unregistered>(), nullptr);
    EXPECT_EQ(copiedIsland->obstacles[0].get(), copiedObstacle);
    EXPECT_EQ(copiedIsland->obstacles[1].get(), nullptr);
    EXPECT_EQ(copiedIsland->self.get(), outside);
    EXPECT_EQ(copiedObstacle->hitPoints, 7);
    EXPECT_FALSE(copiedObstacle->enabled());
    // Awake of the disabled behaviour runs (its object is active), OnEnable does not.
    EXPECT_EQ(calls, (std::vector<std::string>{"root.Awake", "child.Awake hp=7"}));
    // The count covers runtime listeners only: it is 0, yet Invoke still reaches the copied
    // persistent target and shatters the copied crate.
    EXPECT_EQ(copiedIsland->onCleared.listenerCount(), 0u);
    copiedIsland->onCleared.Invoke();
    EXPECT_TRUE(copiedObstacle->shattered);
    EXPECT_FALSE(obstacle->shattered);
    EXPECT_EQ(runtimeCalls, 0);

    // Inside the dumped tree a path starts below the root, hence "child" and not "root/child". An
    // object elsewhere is written with its scene name in front, as in "Main/outside".
    Json fields = WriteObjectTree(*copy)["objects"][0]["components"][0]["fields"];
    EXPECT_EQ(fields["obstacles"], Json::parse(R"(["child:CrateBehaviour", null])"));
    EXPECT_EQ(fields["self"], Json::parse(R"({"outside": "Main/outside"})"));
    EXPECT_EQ(fields["onCleared"],
              Json::parse(R"([{"target": "child:CrateBehaviour", "method": "Shatter"}])"));

    Object::Destroy(outside);
    // Destroy takes effect during the frame, so the reference is checked for null after one step.
    StepFrames(1);
    EXPECT_EQ(copiedIsland->self.get(), nullptr);
    // The cast gives the null a type, from which the compiler can choose the overload.
    EXPECT_EQ(Instantiate(static_cast<GameObject*>(nullptr)), nullptr);
    EXPECT_TRUE(console.Contains("Instantiate: the object to copy is null."));
}

} // namespace
