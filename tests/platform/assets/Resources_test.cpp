/*
 * Covers the life of loaded assets: one shared template per path, errors for paths that lead
 * nowhere, unloading, loads that finish on a later frame, and the reset that comes with a new
 * engine. Templates are identified by pointer, so equal pointers mean that the file was not loaded
 * a second time. Tests that replace the engine shut the loop down before creating the next one and
 * then set the asset root again if they need another folder.
 */
#include <string>

#include "AssetTest.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

using namespace Engine;
using namespace AssetTests;

namespace {

class ResourcesTest : public AssetTest {};

TEST_F(ResourcesTest, ATemplateIsSharedByEveryLoadOfItsPathWithOrWithoutTheTemplateExtension) {
    Object* first = Resources::Load("prefabs/Bullet");
    ASSERT_NE(first, nullptr);
    // The extension is dropped before the lookup, so both spellings lead to one template.
    EXPECT_EQ(Resources::Load("prefabs/Bullet.prefab"), first);
    EXPECT_EQ(Resources::Load<GameObject>("prefabs/Bullet"), first);
    EXPECT_EQ(Resources::PathOf(first), "prefabs/Bullet");
    EXPECT_EQ(Resources::WithoutExtension("islands/Island1.prefab"), "islands/Island1");
    auto* bullet = static_cast<GameObject*>(first);
    EXPECT_EQ(bullet->GetComponent<ProjectileBehaviour>()->speed, 40);
    EXPECT_EQ(bullet->layer(), 9);
    EXPECT_FALSE(bullet->activeInHierarchy());
    EXPECT_TRUE(console.On(LogChannel::Error).empty());
}

TEST_F(ResourcesTest, AMissingAssetGivesNullWithAnError) {
    EXPECT_EQ(Resources::Load("prefabs/Nope"), nullptr);
    EXPECT_EQ(console.On(LogChannel::Error),
              (std::vector<std::string>{"Resources.Load: there is no asset 'prefabs/Nope' in " +
                                        DataFolder() + "."}));
}

TEST_F(ResourcesTest, APathTheFileSystemCannotLookAtIsAMissingAsset) {
    // The length is in the file name itself, so the lookup fails in the file system, and that must
    // be reported like an ordinary missing file.
    const std::string tooLong = "prefabs/" + std::string(300, 'x'); // a name over the 255-byte limit
    EXPECT_EQ(Resources::Load(tooLong), nullptr);
    EXPECT_EQ(console.On(LogChannel::Error),
              (std::vector<std::string>{"Resources.Load: there is no asset '" + tooLong + "' in " +
                                        DataFolder() + "."}));
}

TEST_F(ResourcesTest, UnloadingATemplateLeavesItsCopiesAndTheNextLoadReadsTheFileAgain) {
    auto* prefab = Resources::Load<GameObject>("prefabs/Bullet");
    Ref<GameObject> held(prefab);
    GameObject* copy = Instantiate(prefab);
    Resources::UnloadAsset(prefab);
    EXPECT_EQ(held.get(), nullptr);
    // A copy is not the asset, so it has no path. For the same reason the unload below refuses it
    // and leaves it intact.
    EXPECT_EQ(Resources::PathOf(copy), "");
    EXPECT_EQ(copy->GetComponent<ProjectileBehaviour>()->speed, 40);
    auto* again = Resources::Load<GameObject>("prefabs/Bullet");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetComponent<ProjectileBehaviour>()->speed, 40);

    Resources::UnloadAsset(copy);
    EXPECT_TRUE(console.Contains("Resources.UnloadAsset: the object is not a loaded asset."));
    EXPECT_NE(copy->GetComponent<ProjectileBehaviour>(), nullptr);
}

// The request is taken by value so that the suspended routine keeps it alive. The log is held by
// reference and must outlive the routine.
Routine WaitForLoad(std::shared_ptr<ResourceRequest> request, std::vector<std::string>& log) {
    log.push_back("waiting");
    co_yield request;
    log.push_back(request->asset() ? "loaded " + request->asset()->name() : "failed");
}

TEST_F(ResourcesTest, AnAsynchronousLoadCompletesOnALaterFrameAndWakesItsRoutine) {
    auto request = Resources::LoadAsync("prefabs/Bullet.prefab");
    std::vector<std::string> log;
    request->OnCompleted(
        [&](ResourceRequest& r) { log.push_back("completed " + std::to_string(r.isDone())); });
    loop().routines().Start(WaitForLoad(request, log), nullptr);
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(request->progress(), 0.0f);
    // The routine runs at once up to its first yield, so "waiting" is there before any frame.
    EXPECT_EQ(log, (std::vector<std::string>{"waiting"}));

    StepFrames(1);
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->progress(), 1.0f);
    EXPECT_EQ(request->asset(), Resources::Load("prefabs/Bullet"));
    StepFrames(1);
    // The callback runs before the waiting routine resumes, which gives this order.
    EXPECT_EQ(log, (std::vector<std::string>{"waiting", "completed 1", "loaded Bullet"}));

    bool late = false;
    request->OnCompleted([&](ResourceRequest&) { late = true; });
    // A callback added after completion is called immediately instead of waiting for a frame.
    EXPECT_TRUE(late);

    auto missing = Resources::LoadAsync("prefabs/Nope");
    StepFrames(1);
    // A failed load also completes, with a null asset, so waiting code is not left hanging.
    EXPECT_TRUE(missing->isDone());
    EXPECT_EQ(missing->asset(), nullptr);
}

TEST_F(ResourcesTest, TheRootCanBeMovedAndComesBackWithANewEngine) {
    UseWrittenAssets();
    Write("prefabs/Bullet.prefab", R"({"objects": [{"name": "Other"}]})");
    EXPECT_EQ(Resources::Load("prefabs/Bullet")->name(), "Other");
    Loop::Shutdown();
    Loop::Create(std::make_unique<ManualClock>());
    // The changed root belongs to the engine that was shut down; a new one starts from the default
    // folder.
    EXPECT_EQ(Resources::root(), std::string(TOV_ASSETS_DIR));
}

// Asks for an asset while its engine is being torn down.
class LoadsOnDestroy : public Behaviour {
public:
    void OnDestroy() override { Resources::Load("prefabs/Bullet"); }
};

TEST_F(ResourcesTest, ALoadDuringATeardownDoesNotReachTheNextEngine) {
    Loop::Shutdown(); // the assets were never used in this engine
    Loop::Create(std::make_unique<ManualClock>());
    Resources::SetRoot(DataFolder());
    GameObject::Create("loader")->AddComponent<LoadsOnDestroy>();
    // Destroying the loader loads Bullet into the dying engine. A template left over from that
    // would be stale in the next one.
    Loop::Shutdown();
    Loop::Create(std::make_unique<ManualClock>());
    Resources::SetRoot(DataFolder());
    auto* bullet = Resources::Load<GameObject>("prefabs/Bullet");
    ASSERT_NE(bullet, nullptr);
    // Copying uses the template's contents, so this shows more than a non-null pointer would.
    EXPECT_NE(Instantiate(bullet), nullptr);
}

} // namespace
