/*
 * Destroys parts of a scene while it is still being loaded and checks that the load fails in an
 * orderly way. The test body starts an additive load with activation held back, steps some frames,
 * runs one action on the unfinished scene and steps on. It then expects a single error with the
 * file and the place, and no scene left behind. Each row at the end supplies the number of frames,
 * the action and the message.
 */
#include <functional>
#include <string>

#include "AssetTest.h"
#include "platform/assets/SceneManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

using namespace Engine;
using namespace AssetTests;

namespace {

// Five objects, two per frame; Player's reference to Hud waits in the builder until the end.
const char* const kLevel = R"({"objects": [
  {"name": "World", "children": [
    {"name": "Player", "components": [{"type": "CrateBehaviour", "fields": {"hitPoints": 1, "neighbour": "Canvas/Hud"}}]},
    {"name": "Floor"}
  ]},
  {"name": "Canvas", "children": [
    {"name": "Hud", "components": [
      {"type": "CrateBehaviour", "fields": {"hitPoints": 2, "neighbour": "World/Player:CrateBehaviour"}}
    ]}
  ]}
]})";

/// Something other code does to a scene under construction, after some frames of building.
struct Interference {
    // Becomes the name of the test case, so it has to be letters, digits and underscores.
    const char* what;
    int framesBefore;
    std::function<void(SceneLoadOperation&)> act;
    const char* error; ///< after the file name
};

// Finds an object of the unfinished scene by its path from a root, or returns null. For
// "World/Player" the root "World" matches with its slash, and Find gets what follows from index 6,
// "Player". The slash keeps a root from matching a longer name that merely begins with its own.
GameObject* Built(SceneLoadOperation& operation, const char* path) {
    for (GameObject* root : operation.scene()->GetRootGameObjects()) {
        std::string_view p(path);
        if (p == root->name()) return root;
        if (p.starts_with(root->name() + "/"))
            if (Transform* found = root->transform()->Find(p.substr(root->name().size() + 1)))
                return found->gameObject();
    }
    return nullptr;
}

class AbandonedSceneLoadsTest : public AssetTest, public ::testing::WithParamInterface<Interference> {
protected:
    void SetUp() override {
        AssetTest::SetUp();
        UseWrittenAssets();
        file = Write("scenes/Level.scene", kLevel);
        // Small enough to spread the load over frames: after one frame World and Player exist,
        // after three (2 + 2 + 1) all five objects do.
        SceneManager::objectsPerFrame = 2;
    }

    std::string file;
};

TEST_P(AbandonedSceneLoadsTest, DestroyingWhatWasBuiltFailsTheLoadCleanly) {
    const Interference& interference = GetParam();
    auto operation = SceneManager::LoadSceneAsync("Level", LoadSceneMode::Additive);
    // Keeps the load from finishing on its own before the action has run.
    operation->allowSceneActivation = false;
    StepFrames(interference.framesBefore);
    ASSERT_FALSE(operation->isDone());
    ASSERT_NE(operation->scene(), nullptr);
    interference.act(*operation);
    // Gives a destruction at the end of the frame time to happen and the load time to notice it.
    StepFrames(3);

    EXPECT_TRUE(operation->isDone());
    EXPECT_TRUE(operation->failed());
    EXPECT_EQ(operation->scene(), nullptr);
    EXPECT_EQ(console.On(LogChannel::Error), (std::vector<std::string>{file + ": " + interference.error}));
    EXPECT_EQ(loop().FindScene("Level"), nullptr);
    EXPECT_EQ(liveProbes, 0);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Main");
}

INSTANTIATE_TEST_SUITE_P(
    BeforeTheLoadFinishes, AbandonedSceneLoadsTest,
    ::testing::Values(
        Interference{"ChildDestroyedNow", 1,
                     [](SceneLoadOperation& op) { Object::DestroyImmediate(Built(op, "World/Player")); },
                     "objects[0].children[0]: destroyed before the load finished"},
        Interference{"ComponentDestroyedNow", 1,
                     [](SceneLoadOperation& op) {
                         // Losing one component is reported like losing its object: the place is
                         // that of the object record.
                         Object::DestroyImmediate(Built(op, "World/Player")->GetComponent<CrateBehaviour>());
                     },
                     "objects[0].children[0]: destroyed before the load finished"},
        Interference{"RootDestroyedAtTheEndOfTheFrame", 1,
                     [](SceneLoadOperation& op) { Object::Destroy(Built(op, "World")); },
                     "objects[0]: destroyed before the load finished"},
        Interference{"SceneUnloadedWhileActivationWaits", 3,
                     [](SceneLoadOperation& op) {
                         // Activation is allowed first, so a scene that is completely built could
                         // finish in the next frame. The load must notice that the scene is gone
                         // before it activates anything.
                         op.allowSceneActivation = true;
                         Loop::Instance().UnloadScene(op.scene());
                     },
                     "the scene was unloaded before the load finished"},
        Interference{"SceneUnloaded", 1,
                     [](SceneLoadOperation& op) { Loop::Instance().UnloadScene(op.scene()); },
                     "the scene was unloaded before the load finished"}),
    [](const ::testing::TestParamInfo<Interference>& info) { return std::string(info.param.what); });

} // namespace
