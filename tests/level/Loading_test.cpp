/*
 * Runs level loading end to end: a splash scene starts it, a resource controller picks how many
 * difficulties of islands to bring in, and the asset loader fills them in over later frames. The
 * tests read the outcome from the island infos, whose template pointer is null until loaded, and
 * from the console. Since loads finish during frame steps, a test starts one, steps frames and
 * then looks; the first two tests read the regular assets, while the third writes a small set of
 * its own.
 */
#include <string>
#include <vector>

#include "LevelTest.h"
#include "level/AssetLoader.h"
#include "level/AutoLoader.h"
#include "level/GameController.h"
#include "level/IslandsCollection.h"
#include "level/ResourceController.h"
#include "platform/assets/SceneManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PlayerPrefs.h"

using namespace Game::Scripts;
using Engine::LogChannel;

namespace {

class LoadingTest : public LevelTests::LevelTest {
protected:
    /// Which islands of each difficulty have their template loaded.
    std::vector<int> LoadedPerDifficulty() {
        // The collection comes from the current assets root and the loop dereferences the list of
        // each difficulty from 1 to 5, so this helper suits the regular assets and not a written
        // collection that lacks some of them.
        auto* collection = Engine::Resources::Load<IslandsCollection>("islands/IslandsCollection");
        std::vector<int> loaded;
        for (int difficulty = 1; difficulty <= 5; ++difficulty) {
            int count = 0;
            // Adds one for each island whose template pointer is set, so a difficulty half way
            // through its load shows a count between 0 and 4.
            for (const auto& info : *collection->Islands(difficulty))
                count += info->Island() != nullptr;
            loaded.push_back(count);
        }
        return loaded;
    }
};

TEST_F(LoadingTest, TheSplashBringsTheGameSceneInWithTheIslandsOfThePlayersLevel) {
    // The level has to be stored before the splash loads, because the cap is checked straight
    // after the load with no frame stepped.
    Engine::PlayerPrefs::SetInt("PlayerLevel", 12); // cap 3
    ASSERT_NE(Engine::SceneManager::LoadScene("Splash"), nullptr);
    auto* resources = Engine::Scene::FindObjectOfType<ResourceController>();
    ASSERT_NE(resources, nullptr);
    EXPECT_EQ(resources->DifficultyCap(), 3);
    EXPECT_EQ(LoadedPerDifficulty(), (std::vector<int>{4, 4, 4, 0, 0}));

    auto* loader = Engine::Scene::FindObjectOfType<AutoLoader>();
    std::vector<float> progress;
    loader->ProgressCallback().AddListener([&](const SceneLoadingOperationInfo& info) {
        progress.push_back(info.Progress);
        EXPECT_EQ(info.SceneIndex, 0);
    });
    // The scene arrives after an unspecified number of frames; the loop stops as soon as the
    // controller exists and gives up after 20, so a stuck load fails instead of hanging.
    for (int frame = 0; frame < 20 && !GameController::Instance(); ++frame)
        StepFrames(1);
    ASSERT_NE(GameController::Instance(), nullptr) << "the game scene was activated";
    EXPECT_TRUE(loader->LoadOperation()->isDone());
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_TRUE(console.Contains("Progress: 0.9"));

    loader->DeactivateSplash();
    StepFrames(2);
    EXPECT_EQ(Engine::SceneManager::GetSceneByName("Splash"), nullptr);
    // The same pointer as before the splash went away, so the controller was carried over and not
    // created anew.
    EXPECT_EQ(Engine::Scene::FindObjectOfType<ResourceController>(), resources) << "kept across scene loads";

    resources->LoadNextDifficulty();
    // Index 3 is difficulty 4. Its four islands may arrive in different frames, hence the wait for
    // the full count.
    for (int frame = 0; frame < 20 && LoadedPerDifficulty()[3] < 4; ++frame)
        StepFrames(1);
    EXPECT_EQ(LoadedPerDifficulty(), (std::vector<int>{4, 4, 4, 4, 0}));
    EXPECT_TRUE(console.Contains("[DEBUG] [AssetLoader] [LoadAssetsAsyncInternal]: Loaded Island4_1"));
    resources->LoadNextDifficulty();
    resources->LoadNextDifficulty(); // difficulty 6: nothing to load
    StepFrames(10);
    EXPECT_EQ(LoadedPerDifficulty(), (std::vector<int>{4, 4, 4, 4, 4}));
}

TEST_F(LoadingTest, WithoutAStoredLevelOnlyTheFirstDifficultyIsLoaded) {
    ASSERT_NE(Engine::SceneManager::LoadScene("Splash"), nullptr);
    EXPECT_EQ(Engine::Scene::FindObjectOfType<ResourceController>()->DifficultyCap(), 1);
    EXPECT_EQ(LoadedPerDifficulty(), (std::vector<int>{4, 0, 0, 0, 0}));
}

TEST_F(LoadingTest, ADifficultyWithoutIslandsIsLoggedAndTheOthersStillLoad) {
    UseWrittenAssets();
    Write("difficulty/D.asset", R"({"type": "GameDifficulty", "fields": {"DifficultyRanges": {"Ranges": [
        {"Difficulty": 3, "Condition": {"CompareCondition": {"CompareCondition": "Greater"}, "Comparable": 0}}]}}})");
    Write("islands/A.prefab",
          R"({"objects": [{"name": "A", "components": [{"type": "ObstacleIslandBehaviour"}]}]})");
    Write("islands/info/A.asset",
          R"({"type": "ObstacleIslandInfo", "fields": {"_islandResourcePath": "islands/A.prefab"}})");
    Write("islands/C.asset", R"({"type": "IslandsCollection", "fields": {"_difficultyMaps": [
        {"Difficulty": 1, "Islands": [{"asset": "islands/info/A"}]}]}})");
    Write("scenes/S.scene",
          R"({"objects": [{"name": "R", "components": [{"type": "ResourceController", "fields": {
        "_islandsCollection": {"asset": "islands/C"}, "_gameDifficultyData": {"asset": "difficulty/D"}}}]}]})");
    // The written ranges give difficulty 3 to a level above 0, while the collection lists islands
    // for difficulty 1 alone. Difficulties 2 and 3 are each logged, in ascending order, and island
    // A still loads.
    ASSERT_NE(Engine::SceneManager::LoadScene("S"), nullptr);
    EXPECT_NE(Engine::Resources::Load<ObstacleIslandInfo>("islands/info/A")->Island(), nullptr);
    EXPECT_EQ(console.On(LogChannel::Error),
              (std::vector<std::string>{
                  "[ResourceController] : The island collection has no islands of difficulty 2.",
                  "[ResourceController] : The island collection has no islands of difficulty 3."}));
}

TEST_F(LoadingTest, AnAsynchronousLoadStoresTheAssetBeforeItsCallback) {
    auto* info = Engine::Resources::Load<ObstacleIslandInfo>("islands/info/Island2_1");
    ASSERT_NE(info, nullptr);
    bool completed = false;
    AssetLoader::Instance()->LoadAssetAsync(*info, [&](Engine::ResourceRequest& request) {
        completed = true;
        EXPECT_EQ(info->LoadedAssetReference(), request.asset());
        EXPECT_NE(info->Island(), nullptr);
    });
    // Still null right after the call: the request completes in a later frame, so the callback
    // cannot have run yet.
    EXPECT_EQ(info->Island(), nullptr);
    StepFrames(2);
    EXPECT_TRUE(completed);
    AssetLoader::Instance()->UnloadAsset(*info);
    EXPECT_EQ(info->Island(), nullptr) << "the unloaded template's component reads null";
}

} // namespace
