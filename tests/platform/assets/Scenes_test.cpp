/*
 * Checks how scenes are loaded, activated, replaced and unloaded, both at once and over several
 * frames. Each test starts with Main as the active scene and uses files written by SetUp, whose
 * Level scene has references across its two roots. An asynchronous load first builds objects in a
 * scene that lookups cannot see, then wakes them together on activation. The tests follow this
 * through the operation's progress, the lifecycle log and the list of announced scenes.
 */
#include <string>
#include <vector>

#include "AssetTest.h"
#include "platform/assets/SceneManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

using namespace Engine;
using namespace AssetTests;

namespace {

/// Two roots referring to each other, five objects in all, and a prefab used as a template.
const char* const kLevel = R"({"objects": [
  {"name": "World", "children": [
    {"name": "Player", "components": [{"type": "CrateBehaviour", "fields": {"hitPoints": 1, "neighbour": "Canvas/Hud"}}]},
    {"name": "Floor"}
  ]},
  {"name": "Canvas", "children": [
    {"name": "Hud", "components": [
      {"type": "CrateBehaviour", "fields": {"hitPoints": 2, "neighbour": "World/Player:CrateBehaviour"}},
      {"type": "ShelfBehaviour", "fields": {"bullet": {"asset": "prefabs/Bullet"}, "self": "World"}}
    ]}
  ]}
]})";

class ScenesTest : public AssetTest {
protected:
    void SetUp() override {
        AssetTest::SetUp();
        UseWrittenAssets();
        // Level refers to this prefab from its Hud, so it must exist before Level is loaded.
        Write("prefabs/Bullet.prefab", R"({"objects": [{"name": "Bullet"}]})");
        Write("scenes/Level.scene", kLevel);
        Write("scenes/Empty.scene", R"({"objects": [{"name": "Nothing"}]})");
        // Records the mode next to the name, so a test can tell "Level single" from "Level
        // additive".
        SceneManager::sceneLoaded().Add([this](Scene* scene, LoadSceneMode mode) {
            loadedEvents.push_back(scene->name() + (mode == LoadSceneMode::Single ? " single" : " additive"));
        });
    }

    std::vector<std::string> loadedEvents;
};

TEST_F(ScenesTest, AnAsynchronousLoadHoldsAtNinetyPercentUntilAllowedThenWakesEverythingBeforeAnyStart) {
    SceneManager::objectsPerFrame = 2;
    auto operation = SceneManager::LoadSceneAsync("Level", LoadSceneMode::Additive);
    operation->allowSceneActivation = false;
    std::vector<float> progress;
    for (int frame = 0; frame < 6; ++frame) {
        StepFrames(1);
        progress.push_back(operation->progress());
    }
    // Building fills the first 90 percent. With five objects at two per frame, the steps are 2/5
    // of 0.9 = 0.36, 4/5 of 0.9 = 0.72, and then 0.9, where it stays until activation is allowed.
    const std::vector<float> expected = {0.36f, 0.72f, 0.9f, 0.9f, 0.9f, 0.9f};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(progress[i], expected[i], 1e-6) << "frame " << i + 1;
    EXPECT_FALSE(operation->isDone());
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(GameObject::Find("Player"), nullptr);
    // The scene already exists while the load is held, but it does not count as loaded and its
    // objects cannot be found.
    ASSERT_NE(operation->scene(), nullptr);
    EXPECT_FALSE(operation->scene()->isLoaded());

    operation->allowSceneActivation = true;
    StepFrames(1);
    EXPECT_TRUE(operation->isDone());
    EXPECT_FALSE(operation->failed());
    EXPECT_EQ(operation->progress(), 1.0f);
    // World, Floor and Canvas have no components and leave no entry. Hud wakes twice because it
    // has two behaviours: the crate logs its hit points, the shelf only its name.
    EXPECT_EQ(calls, (std::vector<std::string>{"Player.Awake hp=1", "Player.OnEnable", "Hud.Awake hp=2",
                                               "Hud.OnEnable", "Hud.Awake"}));
    EXPECT_EQ(loadedEvents, (std::vector<std::string>{"Level additive"}));
    // An additive load does not change the active scene.
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Main");
    calls.clear();
    StepFrames(1);
    // No Start may run in the activation frame; both come one frame later, after everything has
    // woken.
    EXPECT_EQ(calls, (std::vector<std::string>{"Player.Start", "Hud.Start"}));

    auto* player = GameObject::Find("Player")->GetComponent<CrateBehaviour>();
    auto* hud = GameObject::Find("Hud")->GetComponent<CrateBehaviour>();
    // The file names Hud without a component type and Player with one. Both spellings must resolve
    // to the crate, even though Player is read before Hud exists.
    EXPECT_EQ(player->neighbour.get(), hud);
    EXPECT_EQ(hud->neighbour.get(), player);
    auto* hudIsland = GameObject::Find("Hud")->GetComponent<ShelfBehaviour>();
    EXPECT_EQ(hudIsland->self.get(), GameObject::Find("World"));
    EXPECT_EQ(hudIsland->bullet.get(), Resources::Load("prefabs/Bullet"));
    EXPECT_EQ(player->gameObject()->scene(), operation->scene());
}

TEST_F(ScenesTest, SingleModeReplacesTheLoadedScenesButKeepsWhatIsKeptAcrossLoads) {
    GameObject* old = GameObject::Create("Old");
    old->AddComponent<CrateBehaviour>();
    GameObject* kept = GameObject::Create("Kept");
    kept->AddComponent<CrateBehaviour>();
    Object::DontDestroyOnLoad(kept);
    calls.clear();

    Scene* level = SceneManager::LoadScene("Level");
    ASSERT_NE(level, nullptr);
    // The old scene is torn down before the new one wakes, so its OnDestroy comes first in the
    // log. Kept records nothing before it.
    EXPECT_EQ(calls.front(), "Old.OnDestroy");
    EXPECT_EQ(SceneManager::GetActiveScene(), level);
    EXPECT_EQ(SceneManager::GetSceneByName("Main"), nullptr);
    EXPECT_NE(GameObject::Find("Kept"), nullptr);
    EXPECT_NE(GameObject::Find("Player"), nullptr);
    // New objects go to the active scene, which is now Level.
    EXPECT_EQ(GameObject::Create("New")->scene(), level);
    EXPECT_EQ(loadedEvents, (std::vector<std::string>{"Level single"}));

    // Prefab templates survive: they are not in a loaded scene.
    EXPECT_NE(Resources::Load("prefabs/Bullet"), nullptr);
    SceneManager::LoadScene("Empty");
    EXPECT_EQ(GameObject::Find("Player"), nullptr);
    EXPECT_NE(GameObject::Find("Nothing"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Empty");
}

TEST_F(ScenesTest, AnAdditiveSceneUnloadsOnTheNextFrameButTheLastLoadedSceneStays) {
    Scene* main = SceneManager::GetActiveScene();
    Scene* level = SceneManager::LoadScene("Level", LoadSceneMode::Additive);
    ASSERT_NE(level, nullptr);
    // Level is made active so that unloading it also has to hand the active role back to Main.
    EXPECT_TRUE(SceneManager::SetActiveScene(level));
    // Lets the pending Start calls run, so that the cleared log will hold only what unloading
    // causes.
    StepFrames(1);
    calls.clear();

    auto unload = SceneManager::UnloadSceneAsync("Level");
    ASSERT_NE(unload, nullptr);
    EXPECT_FALSE(unload->isDone());
    // The request alone destroys nothing; the work is done in the next frame.
    EXPECT_TRUE(calls.empty());
    StepFrames(1);
    EXPECT_TRUE(unload->isDone());
    // Destruction goes in reverse: Hud, which woke last, goes before Player.
    EXPECT_EQ(calls, (std::vector<std::string>{"Hud.OnDestroy", "Player.OnDestroy"}));
    EXPECT_EQ(SceneManager::GetSceneByName("Level"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene(), main);

    // Main is now the last loaded scene, so the request is refused with null instead of an
    // operation.
    EXPECT_EQ(SceneManager::UnloadSceneAsync(main), nullptr);
    EXPECT_TRUE(console.Contains("SceneManager.UnloadSceneAsync: the last loaded scene cannot be unloaded."));
    EXPECT_EQ(SceneManager::UnloadSceneAsync(loop().dontDestroyOnLoadScene()), nullptr);
    EXPECT_TRUE(
        console.Contains("SceneManager.UnloadSceneAsync: the scene kept across loads cannot be unloaded."));
}

TEST_F(ScenesTest, AnUnloadAskedForASceneThatWentMeanwhileLeavesTheOthersAlone) {
    Scene* level = SceneManager::LoadScene("Level", LoadSceneMode::Additive);
    ASSERT_NE(level, nullptr);
    auto unload = SceneManager::UnloadSceneAsync(level);
    ASSERT_NE(unload, nullptr);
    // Removes the scene directly while the unload request is still waiting for its frame.
    loop().UnloadScene(level);
    Scene* later = loop().CreateScene("Later"); // may well take the freed scene's address
    StepFrames(1);
    EXPECT_TRUE(unload->isDone());
    // The waiting request must notice that its scene is gone. Comparing addresses alone could make
    // it unload Later.
    EXPECT_EQ(SceneManager::GetSceneByName("Later"), later);
}

TEST_F(ScenesTest, ABadSceneFileFailsTheLoadAndLeavesNoSceneBehind) {
    // A is valid and B has a reference that cannot be resolved, so the failure comes in a scene
    // that also has a good object to clean up.
    std::string file = Write("scenes/Broken.scene", R"({"objects": [
        {"name": "A", "components": [{"type": "Probe"}]},
        {"name": "B", "components": [{"type": "CrateBehaviour", "fields": {"neighbour": "A/Missing"}}]}]})");
    SceneManager::objectsPerFrame = 1;
    auto operation = SceneManager::LoadSceneAsync("Broken");
    bool completed = false;
    operation->OnCompleted([&](SceneLoadOperation& op) { completed = op.failed(); });
    // Four frames leave room for two objects at one per frame and for the failure to be reported.
    StepFrames(4);
    EXPECT_TRUE(operation->isDone());
    EXPECT_TRUE(operation->failed());
    EXPECT_TRUE(completed);
    EXPECT_EQ(operation->scene(), nullptr);
    // One message is expected, giving the file and the exact position of the bad field within it.
    EXPECT_EQ(console.On(LogChannel::Error),
              (std::vector<std::string>{
                  file + ": objects[1].components[0].fields.neighbour: no object at 'A/Missing'"}));
    EXPECT_EQ(loop().FindScene("Broken"), nullptr);
    // The Probe built for A must be destroyed with the abandoned scene, and without any object
    // having woken.
    EXPECT_EQ(liveProbes, 0);
    EXPECT_TRUE(calls.empty());
    // The failed load must not cost the scene that was already there.
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Main");
    EXPECT_TRUE(loadedEvents.empty());

    // Empties the log so that the next comparison sees only the error of the synchronous load.
    console.Clear();
    EXPECT_EQ(SceneManager::LoadScene("Nowhere"), nullptr);
    EXPECT_EQ(
        console.On(LogChannel::Error),
        (std::vector<std::string>{Resources::root() + "/scenes/Nowhere.scene: the file cannot be read"}));
}

} // namespace
