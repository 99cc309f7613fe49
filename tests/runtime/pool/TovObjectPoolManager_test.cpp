/*
 * Exercises the object pool through its static calls. CreatePool registers a template and parks
 * copies of it under an inactive container, Spawn hands out the first parked copy or makes a new
 * one, and Recycle puts a copy at the back of the queue. The small behaviours below call back into
 * the pool from OnEnable and OnDisable, so they test its bookkeeping in the middle of such a move.
 * Object destruction waits for the end of the frame, so tests step one frame before they check
 * that something was destroyed or survived.
 */
#include <filesystem>
#include <fstream>
#include <memory_resource>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/assets/Instantiate.h"
#include "platform/assets/Resources.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Scene.h"
#include "platform/reflection/Reflect.h"
#include "runtime/pool/ObjectPoolExtensions.h"
#include "runtime/pool/TovObjectPoolManager.h"
#include "support/EngineTest.h"

using namespace Engine;
using Tovane::Pooling::StartupPool;
using Tovane::Pooling::StartupPoolModes;
using Tovane::Pooling::TovObjectPoolManager;
namespace ObjectPoolExtensions = Tovane::Pooling::ObjectPoolExtensions;

namespace {

/// Counts how often its object went live and stopped being live.
class Bullet : public Behaviour {
public:
    int enables = 0;
    int disables = 0;
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
    // Neither counter is listed as a field, so an instance counts from zero instead of taking over
    // its template's numbers.
    template <class V> void Fields(V&) {}
};
// The registered name is what prefab data refers to: the test that loads a manager from JSON names
// this type in its file.
TOV_COMPONENT_NAMED(Bullet, "PoolTestBullet");

/// When parked, recycles its partner once (as a bullet returning the trail it drags along might).
class RecyclesPartner : public Behaviour {
public:
    Ref<GameObject> partner;
    void OnDisable() override {
        if (GameObject* obj = partner.get()) {
            // Cleared before the call, so that being disabled again does not recycle the same
            // partner a second time.
            partner = nullptr;
            TovObjectPoolManager::Recycle(obj);
        }
    }
    template <class V> void Fields(V&) {}
};
TOV_COMPONENT_NAMED(RecyclesPartner, "PoolTestRecyclesPartner");

/// Returns its own object to the pool whenever it stops being live, as self-managing effects do.
class RecyclesItselfWhenDisabled : public Behaviour {
public:
    // By the time this runs, the object is usually being parked already, so the call arrives
    // nested inside the pool operation that disabled it.
    void OnDisable() override { TovObjectPoolManager::Recycle(gameObject()); }
    template <class V> void Fields(V&) {}
};
TOV_COMPONENT_NAMED(RecyclesItselfWhenDisabled, "PoolTestRecyclesItselfWhenDisabled");

/// Notes whether its object counted as handed out when it went live, and may return it right away.
class ChecksItselfWhenEnabled : public Behaviour {
public:
    bool recycle = false;
    bool sawItselfSpawned = false;
    void OnEnable() override {
        // Read before the possible Recycle, which would turn the answer to false. It is
        // overwritten on each enable, so a test sees the value from the latest one.
        sawItselfSpawned = TovObjectPoolManager::IsSpawned(gameObject());
        if (recycle) TovObjectPoolManager::Recycle(gameObject());
    }
    // Listing the flag lets a new instance take it over from its template. The result
    // sawItselfSpawned is left out because it belongs to one instance.
    template <class V> void Fields(V& v) { v("recycle", recycle); }
};
TOV_COMPONENT_NAMED(ChecksItselfWhenEnabled, "PoolTestChecksItselfWhenEnabled");

/// Counts the bytes the manager's node storage takes from the default resource.
class CountingResource : public std::pmr::memory_resource {
public:
    // The net amount held at the moment, since deallocation subtracts what allocation added. A
    // steady value means that storage is being reused or given back.
    std::size_t bytes = 0;

private:
    void* do_allocate(std::size_t size, std::size_t align) override {
        bytes += size;
        return std::pmr::new_delete_resource()->allocate(size, align);
    }
    void do_deallocate(void* p, std::size_t size, std::size_t align) override {
        bytes -= size;
        std::pmr::new_delete_resource()->deallocate(p, size, align);
    }
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
        // Only the same object counts as equal, because memory freed through another resource
        // would leave this count wrong.
        return this == &other;
    }
};

class TovObjectPoolManagerTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        prefab = GameObject::Create("Bullet");
        prefab->AddComponent<Bullet>();
        // Scale 2 and position 5 differ from the values a spawned instance must have, so a test
        // notices if Spawn keeps the template's own.
        prefab->transform()->SetLocalScale(glm::vec3(2.0f));
        prefab->transform()->SetLocalPosition({5, 5, 5});
    }
    void TearDown() override {
        // A warning or error logged during a test fails it, even if its own checks pass. The
        // message after << is evaluated only on failure, so front() is not called on an empty
        // list.
        EXPECT_TRUE(console.On(LogChannel::Error).empty()) << console.On(LogChannel::Error).front();
        EXPECT_TRUE(console.On(LogChannel::Warning).empty()) << console.On(LogChannel::Warning).front();
        EngineTest::TearDown();
    }

    /// The container among the active scene's roots (it is inactive, so Find does not see it).
    static Transform* FindContainer() {
        // Searches the active scene alone and gives null if nothing has been parked there yet.
        for (GameObject* root : Loop::Instance().activeScene()->GetRootGameObjects())
            if (root->name() == "PooledObjects") return root->transform();
        return nullptr;
    }

    // A parked object stays active itself and is switched off only by its inactive container.
    // Moving it out from under the container is therefore enough to bring it back to life.
    static bool IsParked(GameObject* obj) {
        Transform* parent = obj->transform()->parent();
        return parent && parent->gameObject()->name() == "PooledObjects" &&
               !parent->gameObject()->activeSelf() && obj->activeSelf() && !obj->activeInHierarchy();
    }

    GameObject* prefab = nullptr;
};

TEST_F(TovObjectPoolManagerTest, CreatePoolParksInactiveInstancesOnceAndIgnoresLaterCalls) {
    TovObjectPoolManager::CreatePool(prefab, 5);
    // The template already has a pool, so this asks for nothing more: the count stays at 5 instead
    // of rising to 10 or 15. The null template in the next call is ignored without a log message.
    TovObjectPoolManager::CreatePool(prefab, 10);
    TovObjectPoolManager::CreatePool(static_cast<GameObject*>(nullptr), 3);

    const std::vector<GameObject*> parked = TovObjectPoolManager::GetPooled(prefab);
    ASSERT_EQ(parked.size(), 5u);
    EXPECT_EQ(TovObjectPoolManager::CountPooled(prefab), 5);
    EXPECT_EQ(TovObjectPoolManager::CountAllPooled(), 5);
    for (GameObject* obj : parked) {
        EXPECT_NE(obj, prefab);
        EXPECT_TRUE(IsParked(obj));
        // A new instance goes live for a moment before it moves under the inactive container,
        // which disables it once. Components on pooled templates must cope with that early enable
        // and disable.
        EXPECT_EQ(obj->GetComponent<Bullet>()->disables, 1);
    }
    ASSERT_NE(FindContainer(), nullptr);
    EXPECT_EQ(FindContainer()->childCount(), 5);
}

TEST_F(TovObjectPoolManagerTest, SpawnHandsOutTheFirstParkedInstanceAtTheRootWithResetLocalValues) {
    TovObjectPoolManager::CreatePool(prefab, 5);
    // GetPooled lists instances in the order in which they will be handed out, so the front one is
    // the next to go.
    GameObject* first = TovObjectPoolManager::GetPooled(prefab).front();

    GameObject* spawned = TovObjectPoolManager::Spawn(prefab);
    EXPECT_EQ(spawned, first);
    EXPECT_TRUE(spawned->activeInHierarchy());
    EXPECT_EQ(spawned->transform()->parent(), nullptr);
    EXPECT_EQ(spawned->transform()->localPosition(), glm::vec3(0.0f));
    EXPECT_EQ(spawned->transform()->localRotation(), glm::identity<glm::quat>());
    // The scale becomes 1 although the template has 2: spawning resets the local values instead of
    // restoring the template's.
    EXPECT_EQ(spawned->transform()->localScale(), glm::vec3(1.0f));
    EXPECT_TRUE(TovObjectPoolManager::IsSpawned(spawned));
    // The template is never handed out itself, only copies of it are.
    EXPECT_FALSE(TovObjectPoolManager::IsSpawned(prefab));
    EXPECT_EQ(TovObjectPoolManager::CountPooled(prefab), 4);
    EXPECT_EQ(TovObjectPoolManager::CountSpawned(prefab), 1);
}

TEST_F(TovObjectPoolManagerTest, EverySpawnFormPlacesTheInstanceUnderItsParentWithLocalValues) {
    // A pool of size 0 makes nothing in advance but registers the template. Without it the
    // instances would be unrecorded, and the IsSpawned checks below would fail.
    TovObjectPoolManager::CreatePool(prefab, 0);
    Transform* parent = GameObject::Create("Parent")->transform();
    // The offset tells local from world values: under this parent, local (1, 2, 3) lies at world
    // (101, 2, 3), so a world placement would fail the position check.
    parent->SetLocalPosition({100, 0, 0});
    const glm::vec3 position(1, 2, 3);
    const glm::quat rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    const glm::quat none = glm::identity<glm::quat>();

    struct Case {
        GameObject* obj;
        Transform* parent;
        glm::vec3 position;
        glm::quat rotation;
    };
    // The six spawns run in order while the array is filled, and none is recycled, so the count at
    // the end is 6.
    const Case cases[] = {
        {TovObjectPoolManager::Spawn(prefab, parent, position, rotation), parent, position, rotation},
        {TovObjectPoolManager::Spawn(prefab, position, rotation), nullptr, position, rotation},
        {TovObjectPoolManager::Spawn(prefab, parent, position), parent, position, none},
        {TovObjectPoolManager::Spawn(prefab, position), nullptr, position, none},
        {TovObjectPoolManager::Spawn(prefab, parent), parent, glm::vec3(0.0f), none},
        {TovObjectPoolManager::Spawn(prefab), nullptr, glm::vec3(0.0f), none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        Transform* t = c.obj->transform();
        EXPECT_EQ(t->parent(), c.parent);
        EXPECT_EQ(t->localPosition(), c.position);
        // The dot product of two unit quaternions is 1 when they are the same rotation. The
        // tolerance allows for rounding in the conversion to a quaternion.
        EXPECT_NEAR(glm::dot(t->localRotation(), c.rotation), 1.0f, 1e-6f);
        EXPECT_EQ(t->localScale(), glm::vec3(1.0f));
        EXPECT_TRUE(TovObjectPoolManager::IsSpawned(c.obj));
    }
    EXPECT_EQ(TovObjectPoolManager::CountSpawned(prefab), 6);
}

TEST_F(TovObjectPoolManagerTest, RecycledInstancesGoToTheBackAndComeOutFirstInFirstOut) {
    TovObjectPoolManager::CreatePool(prefab, 2);
    // The pool starts as {a, b}. Taking a leaves {b}, and recycling a appends it, which gives {b,
    // a}, so b is the next one out.
    GameObject* a = TovObjectPoolManager::Spawn(prefab);
    GameObject* b = TovObjectPoolManager::GetPooled(prefab).front();

    TovObjectPoolManager::Recycle(a);
    EXPECT_TRUE(IsParked(a));
    EXPECT_FALSE(TovObjectPoolManager::IsSpawned(a));
    EXPECT_EQ(TovObjectPoolManager::GetPooled(prefab), (std::vector<GameObject*>{b, a}));
    EXPECT_EQ(TovObjectPoolManager::Spawn(prefab), b);
    EXPECT_EQ(TovObjectPoolManager::Spawn(prefab), a);
    EXPECT_EQ(a->GetComponent<Bullet>()->enables, 3); // created, spawned, spawned again
}

TEST_F(TovObjectPoolManagerTest, SpawningPastThePoolCreatesRecordedInstancesAndThePoolGrowsToThePeak) {
    // One instance is ready and three are wanted, so the second and third are created on demand.
    // They are recorded like the first and listed in the order of spawning.
    TovObjectPoolManager::CreatePool(prefab, 1);
    std::vector<GameObject*> spawned;
    for (int i = 0; i < 3; ++i)
        spawned.push_back(TovObjectPoolManager::Spawn(prefab));
    EXPECT_EQ(TovObjectPoolManager::GetSpawned(prefab), spawned);
    for (GameObject* obj : spawned)
        TovObjectPoolManager::Recycle(obj);
    // Instances that had been destroyed instead of parked would be gone after this frame. All
    // three remain, so a pool can outgrow the size it was created with.
    StepFrames(1);
    EXPECT_EQ(TovObjectPoolManager::GetPooled(prefab), spawned);
    EXPECT_EQ(TovObjectPoolManager::CountSpawned(prefab), 0);
}

TEST_F(TovObjectPoolManagerTest, RecycleDestroysObjectsThePoolDidNotHandOut) {
    GameObject* stranger = GameObject::Create("Stranger");
    Ref<GameObject> strangerRef(stranger);
    // A template without a pool still spawns, unrecorded, and its instance is destroyed on recycle.
    GameObject* loose = TovObjectPoolManager::Spawn(prefab, glm::vec3(1, 0, 0));
    Ref<GameObject> looseRef(loose);
    EXPECT_FALSE(TovObjectPoolManager::IsSpawned(loose));
    EXPECT_EQ(loose->transform()->localPosition(), glm::vec3(1, 0, 0));

    TovObjectPoolManager::Recycle(stranger);
    TovObjectPoolManager::Recycle(loose);
    TovObjectPoolManager::Recycle(static_cast<GameObject*>(nullptr));
    EXPECT_TRUE(strangerRef); // destruction waits for the end of the frame
    StepFrames(1);
    EXPECT_FALSE(strangerRef);
    EXPECT_FALSE(looseRef);
    // Spawning from a template without a pool does not register one, so nothing was parked when
    // its instance came back.
    EXPECT_EQ(TovObjectPoolManager::CountPooled(prefab), 0);
}

TEST_F(TovObjectPoolManagerTest, DestroyAllLeavesNoInstanceAndKeepsThePoolRegistered) {
    TovObjectPoolManager::CreatePool(prefab, 2);
    std::vector<Ref<GameObject>> instances;
    for (int i = 0; i < 3; ++i) // the third one is new
        instances.emplace_back(TovObjectPoolManager::Spawn(prefab));
    // Leaves one instance parked and two handed out, so that DestroyAll has to deal with both
    // kinds.
    TovObjectPoolManager::Recycle(instances.back().get());

    TovObjectPoolManager::DestroyAll(prefab);
    // The counts drop at once, although the objects themselves last until the end of the frame.
    EXPECT_EQ(TovObjectPoolManager::CountPooled(prefab), 0);
    EXPECT_EQ(TovObjectPoolManager::CountSpawned(prefab), 0);
    StepFrames(1);
    for (const Ref<GameObject>& obj : instances)
        EXPECT_FALSE(obj);

    // Still a pool: a spawned instance comes back to it instead of being destroyed.
    GameObject* again = TovObjectPoolManager::Spawn(prefab);
    TovObjectPoolManager::Recycle(again);
    StepFrames(1);
    EXPECT_EQ(TovObjectPoolManager::GetPooled(prefab), std::vector<GameObject*>{again});
}

TEST_F(TovObjectPoolManagerTest, RecycleAllReturnsOneTemplateOrAllAndForgetsInstancesDestroyedMeanwhile) {
    GameObject* other = GameObject::Create("Island");
    TovObjectPoolManager::CreatePool(prefab, 0);
    TovObjectPoolManager::CreatePool(other, 0);
    GameObject* b1 = TovObjectPoolManager::Spawn(prefab);
    GameObject* i1 = TovObjectPoolManager::Spawn(other);
    GameObject* b2 = TovObjectPoolManager::Spawn(prefab);
    GameObject* doomed = TovObjectPoolManager::Spawn(prefab);
    // Destroyed behind the pool's back while it was handed out. RecycleAll must pass over its
    // record and still return b1 and b2 in the order of spawning.
    Object::Destroy(doomed);
    StepFrames(1);

    TovObjectPoolManager::RecycleAll(prefab);
    EXPECT_EQ(TovObjectPoolManager::GetPooled(prefab), (std::vector<GameObject*>{b1, b2}));
    EXPECT_EQ(TovObjectPoolManager::CountSpawned(other), 1);
    // This list is shared static state, so it must be left empty for the next call.
    EXPECT_TRUE(TovObjectPoolManager::TempList.empty());

    // The pool holds {b1, b2}, so this hands out b1 again, under the name b3. Recycling it puts it
    // behind b2, hence {b2, b3} below. With i1 that makes 3 parked in total.
    GameObject* b3 = TovObjectPoolManager::Spawn(prefab);
    TovObjectPoolManager::RecycleAll();
    EXPECT_EQ(TovObjectPoolManager::GetPooled(other), std::vector<GameObject*>{i1});
    EXPECT_EQ(TovObjectPoolManager::GetPooled(prefab), (std::vector<GameObject*>{b2, b3}));
    EXPECT_EQ(TovObjectPoolManager::CountAllPooled(), 3);
}

TEST_F(TovObjectPoolManagerTest, RecycleAllKeepsInstancesThatRecycledObjectsParkedOnTheirWayOut) {
    GameObject* linked = GameObject::Create("Linked");
    linked->AddComponent<RecyclesPartner>();
    TovObjectPoolManager::CreatePool(linked, 0);
    GameObject* a = TovObjectPoolManager::Spawn(linked);
    GameObject* b = TovObjectPoolManager::Spawn(linked);
    Ref<GameObject> bRef(b);
    a->GetComponent<RecyclesPartner>()->partner = b;

    // Parking a disables it, and its component then recycles b before the loop gets there.
    // RecycleAll must notice that b is parked already; treating it as an object the pool did not
    // hand out would destroy it.
    TovObjectPoolManager::RecycleAll(linked);
    StepFrames(1);
    ASSERT_TRUE(bRef);
    EXPECT_TRUE(IsParked(b));
    // The order shows that a is queued before its OnDisable runs, since otherwise b, recycled from
    // within it, would come first.
    EXPECT_EQ(TovObjectPoolManager::GetPooled(linked), (std::vector<GameObject*>{a, b}));
    EXPECT_TRUE(TovObjectPoolManager::TempList.empty());
}

TEST_F(TovObjectPoolManagerTest, AnInstanceThatRecyclesItselfWhenDisabledStaysParkedHoweverItIsReturned) {
    struct Case {
        const char* name;
        // Each entry returns the object in its own way and ignores the argument it does not need.
        // The lambdas capture nothing, so they convert to plain function pointers.
        void (*giveBack)(GameObject* obj, GameObject* prefab);
    };
    const Case cases[] = {
        {"Recycle", [](GameObject* obj, GameObject*) { TovObjectPoolManager::Recycle(obj); }},
        {"Recycle twice",
         [](GameObject* obj, GameObject*) {
             TovObjectPoolManager::Recycle(obj);
             // The object is parked by now, and recycling it again must leave it there, neither
             // queued twice nor destroyed as a stranger.
             TovObjectPoolManager::Recycle(obj);
         }},
        {"RecycleAll(template)",
         [](GameObject*, GameObject* prefab) { TovObjectPoolManager::RecycleAll(prefab); }},
        {"RecycleAll()", [](GameObject*, GameObject*) { TovObjectPoolManager::RecycleAll(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* effect = GameObject::Create(c.name);
        effect->AddComponent<RecyclesItselfWhenDisabled>();
        TovObjectPoolManager::CreatePool(effect, 0);
        GameObject* spawned = TovObjectPoolManager::Spawn(effect);
        Ref<GameObject> spawnedRef(spawned);

        c.giveBack(spawned, effect);
        StepFrames(1);
        // Checked before the raw pointer is used, since it would dangle if the nested Recycle had
        // got the object destroyed.
        ASSERT_TRUE(spawnedRef);
        EXPECT_TRUE(IsParked(spawned));
        // Exactly one entry: a second one for the same object would let two later spawns hand it
        // out twice.
        EXPECT_EQ(TovObjectPoolManager::GetPooled(effect), std::vector<GameObject*>{spawned});
    }

    // Instances made by CreatePool are disabled on their way into the container, too.
    GameObject* effect = GameObject::Create("Premade");
    effect->AddComponent<RecyclesItselfWhenDisabled>();
    TovObjectPoolManager::CreatePool(effect, 2);
    // Had the nested Recycle treated the new instances as strangers, they would be destroyed by
    // the end of this frame and the count would fall below 2.
    StepFrames(1);
    EXPECT_EQ(TovObjectPoolManager::CountPooled(effect), 2);
}

TEST_F(TovObjectPoolManagerTest, ASpawnedInstanceCountsAsHandedOutInItsOnEnableWhetherNewOrReused) {
    struct Case {
        const char* name;
        bool reused;
        bool recycle; // returns itself from its OnEnable
    };
    const Case cases[] = {
        {"new", false, false},
        {"reused", true, false},
        {"new, returns itself", false, true},
        {"reused, returns itself", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* effect = GameObject::Create(c.name);
        effect->AddComponent<ChecksItselfWhenEnabled>();
        TovObjectPoolManager::CreatePool(effect, c.reused ? 1 : 0);
        // A new instance takes its fields from the template, so the flag is set there. A reused
        // one was copied before the flag changed, so it has to be set on the parked instance
        // itself.
        GameObject* source = c.reused ? TovObjectPoolManager::GetPooled(effect).front() : effect;
        source->GetComponent<ChecksItselfWhenEnabled>()->recycle = c.recycle;

        GameObject* obj = TovObjectPoolManager::Spawn(effect);
        Ref<GameObject> objRef(obj);
        // The instance must be recorded before it goes live. Otherwise a component that returns
        // itself in OnEnable would look like a stranger to Recycle, and its object would be
        // destroyed.
        EXPECT_TRUE(obj->GetComponent<ChecksItselfWhenEnabled>()->sawItselfSpawned);
        StepFrames(1);
        ASSERT_TRUE(objRef);
        // An instance that returned itself is parked again by the time Spawn gives it to the
        // caller, so callers can receive an object that is no longer live.
        EXPECT_EQ(TovObjectPoolManager::IsSpawned(obj), !c.recycle);
        EXPECT_EQ(IsParked(obj), c.recycle);
    }
}

TEST_F(TovObjectPoolManagerTest, ListsAreClearedOrAppendedAndComponentFormsReturnTheInstancesComponents) {
    Bullet* bulletPrefab = prefab->GetComponent<Bullet>();
    // The component stands for its game object, so both name the same pool. That is why the checks
    // below can mix bulletPrefab and prefab.
    TovObjectPoolManager::CreatePool(bulletPrefab, 2);
    Bullet* spawned = TovObjectPoolManager::Spawn(bulletPrefab, glm::vec3(0, 1, 0));
    ASSERT_NE(spawned, nullptr);
    EXPECT_NE(spawned, bulletPrefab);
    EXPECT_EQ(spawned->transform()->localPosition(), glm::vec3(0, 1, 0));
    EXPECT_EQ(TovObjectPoolManager::CountSpawned(bulletPrefab), 1);

    // The list starts with a marker entry. It survives the call that passes true, which appends,
    // and disappears in the next one, which clears the list first.
    std::vector<Bullet*> bullets{bulletPrefab};
    TovObjectPoolManager::GetSpawned(bulletPrefab, bullets, true);
    EXPECT_EQ(bullets, (std::vector<Bullet*>{bulletPrefab, spawned}));
    TovObjectPoolManager::GetPooled(bulletPrefab, bullets);
    ASSERT_EQ(bullets.size(), 1u);
    EXPECT_EQ(bullets[0]->gameObject(), TovObjectPoolManager::GetPooled(prefab).front());

    std::vector<GameObject*> objects{prefab};
    // The list passed in is also the one returned, by reference, so the caller can go on using the
    // result without a copy.
    EXPECT_EQ(&TovObjectPoolManager::GetSpawned(prefab, objects), &objects);
    EXPECT_EQ(objects, std::vector<GameObject*>{spawned->gameObject()});

    TovObjectPoolManager::Recycle(spawned);
    // One instance was still parked and the recycled one joins it, which makes 2.
    EXPECT_EQ(TovObjectPoolManager::CountPooled(bulletPrefab), 2);
    TovObjectPoolManager::DestroyPooled(bulletPrefab);
    EXPECT_EQ(TovObjectPoolManager::CountPooled(bulletPrefab), 0);
}

TEST_F(TovObjectPoolManagerTest, ExtensionFormsForwardToTheManager) {
    Bullet* bulletPrefab = prefab->GetComponent<Bullet>();
    // Without a size the pool is registered empty, as the count of 0 on the next line shows.
    ObjectPoolExtensions::CreatePool(bulletPrefab);
    EXPECT_EQ(ObjectPoolExtensions::CountPooled(prefab), 0);
    Bullet* bullet = ObjectPoolExtensions::Spawn(bulletPrefab, glm::vec3(1, 1, 1));
    // A null parent places the instance at the root of the scene.
    GameObject* obj = ObjectPoolExtensions::Spawn(prefab, nullptr, glm::vec3(2, 2, 2));
    EXPECT_TRUE(ObjectPoolExtensions::IsSpawned(bullet->gameObject()));
    EXPECT_EQ(ObjectPoolExtensions::GetSpawned(prefab),
              (std::vector<GameObject*>{bullet->gameObject(), obj}));
    // One instance goes back through its component and the other through RecycleAll, so both must
    // end up in the same pool for the size of 2 below.
    ObjectPoolExtensions::Recycle(bullet);
    ObjectPoolExtensions::RecycleAll(prefab);
    EXPECT_EQ(ObjectPoolExtensions::GetPooled(bulletPrefab).size(), 2u);
    ObjectPoolExtensions::DestroyAll(prefab);
    EXPECT_EQ(ObjectPoolExtensions::CountSpawned(bulletPrefab) + ObjectPoolExtensions::CountPooled(prefab),
              0);
}

TEST_F(TovObjectPoolManagerTest, InstanceIsCreatedOnFirstUseKeptAcrossScenesAndReplacedOnceDestroyed) {
    TovObjectPoolManager* manager = TovObjectPoolManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->gameObject()->name(), "TovObjectPoolManager");
    // Living in this scene keeps the manager when other scenes are unloaded. The parked instances
    // do not share that protection, as the scene change test shows.
    EXPECT_EQ(manager->gameObject()->scene(), loop().dontDestroyOnLoadScene());
    EXPECT_EQ(TovObjectPoolManager::Instance(), manager);

    // The next call to Instance has to notice that the remembered manager is gone and build
    // another instead of returning a dead pointer.
    Object::Destroy(manager->gameObject());
    StepFrames(1);
    TovObjectPoolManager* next = TovObjectPoolManager::Instance();
    EXPECT_NE(next, nullptr);
    EXPECT_EQ(next->gameObject()->scene(), loop().dontDestroyOnLoadScene());
}

TEST_F(TovObjectPoolManagerTest, ASceneChangeDestroysTheParkedInstancesAndSpawnSkipsThem) {
    // The pool is looked up by its template, so the template has to outlive the old scene for the
    // calls after the change.
    Object::DontDestroyOnLoad(prefab);
    TovObjectPoolManager::CreatePool(prefab, 2);
    Ref<Transform> oldContainer(FindContainer());
    GameObject* kept = TovObjectPoolManager::Spawn(prefab);
    // Taken out of the old scene, so the handed-out instance survives while the parked one goes
    // down with its container.
    Object::DontDestroyOnLoad(kept);

    Scene* oldScene = loop().activeScene();
    // The next scene becomes active before the old one is unloaded, so there is an active scene
    // for new roots throughout.
    loop().SetActiveScene(loop().CreateScene("Next"));
    loop().UnloadScene(oldScene);
    EXPECT_FALSE(oldContainer);
    // Of the two instances one was handed out, and the parked one has just been destroyed. Its
    // stale entry must not be counted here or handed out by the next Spawn.
    EXPECT_EQ(TovObjectPoolManager::CountPooled(prefab), 0);

    GameObject* fresh = TovObjectPoolManager::Spawn(prefab);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, kept);
    TovObjectPoolManager::Recycle(kept);
    EXPECT_TRUE(IsParked(kept)); // under a new container
    EXPECT_EQ(TovObjectPoolManager::GetPooled(prefab), std::vector<GameObject*>{kept});
}

class PoolMemoryTest : public TovObjectPoolManagerTest {
protected:
    /// Outlives the manager, which gives its storage back when the engine shuts down.
    CountingResource counting;
};

TEST_F(PoolMemoryTest, InstancesDestroyedWhileHandedOutAreForgottenSoTheManagerStopsGrowing) {
    // Containers that use the default resource pick it up when they are built and keep it.
    // Swapping it just for the call that creates the manager charges the manager's storage to this
    // counter and keeps later, unrelated allocations out.
    std::pmr::memory_resource* previous = std::pmr::set_default_resource(&counting);
    TovObjectPoolManager::CreatePool(prefab, 0); // the manager draws its storage from counting
    std::pmr::set_default_resource(previous);
    GameObject* kept = TovObjectPoolManager::Spawn(prefab);
    // A game that destroys its bullets instead of recycling them.
    auto wave = [&] {
        for (int i = 0; i < 10; ++i)
            Object::Destroy(TovObjectPoolManager::Spawn(prefab));
        StepFrames(1);
    };
    // Lets the storage reach its working size first, so the measurement below sees lasting growth
    // and not the first allocations.
    for (int i = 0; i < 50; ++i)
        wave();
    const std::size_t warm = counting.bytes;
    ASSERT_GT(warm, 0u); // the manager was created above, on counting
    for (int i = 0; i < 500; ++i)
        wave();
    // Another 5000 instances have come and gone without a byte of growth, so records of destroyed
    // instances must be dropped along the way, not kept until a RecycleAll.
    EXPECT_EQ(counting.bytes, warm);

    // The clean-up must not lose the instance that is still alive: it stays recorded and can be
    // parked.
    EXPECT_EQ(TovObjectPoolManager::GetSpawned(prefab), std::vector<GameObject*>{kept});
    TovObjectPoolManager::Recycle(kept);
    EXPECT_TRUE(IsParked(kept));
}

class StartupPoolTest : public TovObjectPoolManagerTest {
protected:
    /// A manager placed in the scene with this mode and one startup pool of 3, created inactive so
    /// that its fields are set before its Awake, then activated.
    TovObjectPoolManager* PlaceManager(StartupPoolModes mode) {
        GameObject* holder = GameObject::Create("Pools");
        holder->SetActive(false);
        auto* manager = holder->AddComponent<TovObjectPoolManager>();
        manager->StartupPoolMode = mode;
        manager->StartupPools.push_back(StartupPool{3, prefab});
        // Activation is what triggers Awake, so the mode and the pool list have to be complete
        // before this line.
        holder->SetActive(true);
        return manager;
    }
};

TEST_F(StartupPoolTest, AwakeModeCreatesThePoolsWhenTheManagerIsCreated) {
    TovObjectPoolManager* manager = PlaceManager(StartupPoolModes::Awake);
    // A manager placed in a scene becomes the shared instance, so the static calls use it instead
    // of creating their own.
    EXPECT_EQ(TovObjectPoolManager::Instance(), manager);
    EXPECT_EQ(TovObjectPoolManager::CountPooled(prefab), 3);
}

TEST_F(StartupPoolTest, StartModeCreatesThePoolsBeforeTheFirstFrame) {
    PlaceManager(StartupPoolModes::Start);
    // Still 0 after activation: in this mode the pools wait for the manager's Start, which runs
    // within the first frame step.
    EXPECT_EQ(TovObjectPoolManager::CountPooled(prefab), 0);
    StepFrames(1);
    EXPECT_EQ(TovObjectPoolManager::CountPooled(prefab), 3);
}

TEST_F(StartupPoolTest, CallManuallyWaitsForTheCallAndASecondCallDoesNothing) {
    TovObjectPoolManager* manager = PlaceManager(StartupPoolModes::CallManually);
    // Two frames give both Awake and Start their chance, and neither may create a pool in this
    // mode.
    StepFrames(2);
    EXPECT_EQ(TovObjectPoolManager::CountAllPooled(), 0);

    TovObjectPoolManager::CreateStartupPools();
    EXPECT_EQ(TovObjectPoolManager::CountPooled(prefab), 3);
    GameObject* late = GameObject::Create("Late");
    // Added after the first call, so it shows that the second call returns early as a whole,
    // instead of creating those entries that have no pool yet.
    manager->StartupPools.push_back(StartupPool{2, late});
    TovObjectPoolManager::CreateStartupPools();
    EXPECT_EQ(TovObjectPoolManager::CountPooled(late), 0);
    EXPECT_EQ(TovObjectPoolManager::CountAllPooled(), 3);
}

TEST_F(StartupPoolTest, AManagerLoadedFromDataCreatesItsStartupPoolsFromTemplates) {
    std::filesystem::create_directories(dataDir + "/prefabs");
    // The stream is a temporary that closes at the end of the statement, so the file is fully
    // written before it is loaded.
    std::ofstream(dataDir + "/prefabs/PoolBullet.prefab")
        << R"({"objects": [{"name": "PoolBullet", "components": [{"type": "PoolTestBullet"}]}]})";
    std::ofstream(dataDir + "/prefabs/Pools.prefab") << R"({"objects": [{"name": "Pools", "components": [
        {"type": "TovObjectPoolManager", "fields": {"StartupPoolMode": "Awake",
            "StartupPools": [{"Size": 2, "Prefab": {"asset": "prefabs/PoolBullet"}}]}}]}]})";
    // Asset paths are relative to this root and leave out the extension: "prefabs/PoolBullet"
    // stands for the file written above.
    Resources::SetRoot(dataDir);

    auto* bulletTemplate = Resources::Load<GameObject>("prefabs/PoolBullet");
    auto* poolsTemplate = Resources::Load<GameObject>("prefabs/Pools");
    ASSERT_NE(bulletTemplate, nullptr);
    ASSERT_NE(poolsTemplate, nullptr);
    // Loading a template does not wake it, so its manager has created no pools yet. That happens
    // only when a copy is instantiated.
    EXPECT_EQ(TovObjectPoolManager::CountAllPooled(), 0);

    GameObject* pools = Instantiate(poolsTemplate);
    EXPECT_EQ(TovObjectPoolManager::Instance(), pools->GetComponent<TovObjectPoolManager>());
    // The pool is found through the pointer that Load returned, so the asset reference inside the
    // manager's data must resolve to that same loaded template and not to a second copy.
    ASSERT_EQ(TovObjectPoolManager::CountPooled(bulletTemplate), 2);
    Bullet* bullet = TovObjectPoolManager::Spawn(bulletTemplate->GetComponent<Bullet>());
    ASSERT_NE(bullet, nullptr);
    EXPECT_TRUE(bullet->isActiveAndEnabled());
    EXPECT_EQ(bullet->enables, 2); // woke when created, then again when handed out
}

} // namespace
