/*
 * Builds small levels from assets written for the tests and checks where the islands land, which
 * events are raised and what is logged. Load writes a scene around the wanted island infos, loads
 * their templates, initializes the generator and only then subscribes the recorders. Build sets
 * the player level, starts the scene controller and steps frames, because generation is spread
 * over several of them. The tests then read the shared event list, the last parameters and the
 * generator's islands, whose positions follow from fixed gap and length values.
 */
#include <string>
#include <vector>

#include "LevelTest.h"
#include "level/AssetLoader.h"
#include "level/CylinderBehaviour.h"
#include "level/GameController.h"
#include "level/LevelGenerationController.h"
#include "level/SceneController.h"
#include "platform/assets/SceneManager.h"
#include "platform/core/GameObject.h"
#include "runtime/pool/TovObjectPoolManager.h"

using namespace Game::Scripts;
using Engine::LogChannel;
using Tovane::Pooling::TovObjectPoolManager;

namespace {

// Caps: level < 5 -> 1, < 10 -> 2, otherwise none (1, with the error line).
const char* const kDifficulty = R"({"type": "GameDifficulty", "fields": {
  "DifficultyRanges": {"Ranges": [
    {"Difficulty": 1, "Condition": {"CompareCondition": {"CompareCondition": "Lower"}, "Comparable": 5}},
    {"Difficulty": 2, "Condition": {"CompareCondition": {"CompareCondition": "Lower"}, "Comparable": 10}}]},
  "BaseLevelIslandHitPointsCurve": {"Keyframes": [{"Time": 0, "Value": 2, "InTangent": 0, "OutTangent": 0, "TangentMode": 0}], "PreWrapMode": 8, "PostWrapMode": 8},
  "BaseDifficultyCurve": {"Keyframes": [{"Time": 0, "Value": 0, "InTangent": 1, "OutTangent": 1, "TangentMode": 0}, {"Time": 1, "Value": 1, "InTangent": 1, "OutTangent": 1, "TangentMode": 0}], "PreWrapMode": 8, "PostWrapMode": 8}
}})";

/// An island 10 deep with two plain obstacles; the first goes with one hit when laser is set.
std::string IslandPrefab(const std::string& name, int difficulty, bool laser) {
    // Only obstacle A can carry the one-hit flag; B is always an ordinary entry. The paths in both
    // entries are relative to the island and must match the names of the children below.
    std::string entry = R"({"Obstacle": "Obstacles/A", "Effect": 1, "DestroyWithOneHit": )" +
                        std::string(laser ? "true" : "false") + "}";
    return R"({"objects": [{"name": ")" + name + R"(", "tag": "Island", "components": [
      {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [10, 8, 10]}},
      {"type": "ObstacleIslandBehaviour", "fields": {"_sumOfHitPoints": 10, "_difficulty": )" +
           std::to_string(difficulty) + R"(, "_volume": ":BoxCollider", "_obstacles": [)" + entry + R"(,
        {"Obstacle": "Obstacles/B", "Effect": 1}]}}],
      "children": [{"name": "Obstacles", "children": [
        {"name": "A", "components": [{"type": "BoxCollider"}, {"type": "ObstacleBehaviour"}]},
        {"name": "B", "components": [{"type": "BoxCollider"}, {"type": "ObstacleBehaviour"}]}]}]}]})";
}

/// An island 10 deep with a driven roller and no obstacles.
const char* const kRollingIsland = R"({"objects": [{"name": "Rolling", "tag": "Island", "components": [
  {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [10, 8, 10]}},
  {"type": "ObstacleIslandBehaviour", "fields": {"_difficulty": 1, "_volume": ":BoxCollider"}}],
  "children": [{"name": "Roller", "position": [0, 0.5, 3], "components": [{"type": "SphereCollider"},
    {"type": "Rigidbody", "fields": {"isKinematic": true, "useGravity": false}}, {"type": "CylinderBehaviour"}]}]}]})";

std::string Info(const std::string& path, int difficulty) {
    // The difficulty is stored here and in the island prefab as well. The fixture writes the same
    // number to both, so a test can judge the generator's choice by asking the placed island.
    return R"({"type": "ObstacleIslandInfo", "fields": {"_islandResourcePath": ")" + path +
           R"(", "DifficultyLevel": )" + std::to_string(difficulty) + "}}";
}

/// A game scene whose generator chooses among these island infos.
std::string Scene(const std::vector<std::string>& infos, int isleCount) {
    // Joins the infos into a JSON list: names a and b give {"asset": "a"}, {"asset": "b"}, with a
    // comma only between entries.
    std::string list;
    for (const std::string& info : infos)
        list += (list.empty() ? "" : ", ") + std::string(R"({"asset": ")") + info + R"("})";
    // The player is authored at z = 300 and the spawn point at z = 2, so the recorded player
    // position shows whether the player was moved before an island appeared. The distance curve is
    // 1 everywhere, which keeps the gaps the same and the expected positions exact.
    return R"({"objects": [
      {"name": "Game", "components": [{"type": "GameController", "fields": {
        "Player": "Player:PlayerBehaviour", "LevelGenerator": "Generator",
        "SceneInfo": {"_difficultyInfo": {"asset": "difficulty/GameDifficulty"}, "_playerSpawnPosition": "Spawn",
                      "_levelSpawnAreaStartPosition": "Start", "_levelEndVolume": "End:TriggerVolumeBehaviour"}}}]},
      {"name": "Generator", "components": [{"type": "LevelGenerationController", "fields": {
        "ObstacleIslandMetaList": [)" +
           list + R"(], "IsleCount": )" + std::to_string(isleCount) + R"(, "InitialPosition": "Start",
        "LevelDifficultyDistributionCurves": [{"Keyframes": [], "PreWrapMode": 8, "PostWrapMode": 8}],
        "IslandDistanceDistributionCurves": [{"Keyframes": [{"Time": 0, "Value": 1, "InTangent": 0, "OutTangent": 0, "TangentMode": 0}], "PreWrapMode": 8, "PostWrapMode": 8}]}}]},
      {"name": "Start"},
      {"name": "Spawn", "position": [0, 0.5, 2]},
      {"name": "End", "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}}, {"type": "TriggerVolumeBehaviour"}]},
      {"name": "Player", "position": [0, 0.5, 300], "components": [{"type": "SphereCollider"},
        {"type": "PlayerBehaviour", "enabled": false, "fields": {"_playerCollider": "Player:SphereCollider"}}]}]})";
}

class LevelGenerationTest : public LevelTests::LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        UseWrittenAssets();
        // The prefabs and the infos refer to each other by path, so a renamed file must be changed
        // in its info and in the tests that load it.
        Write("difficulty/GameDifficulty.asset", kDifficulty);
        Write("islands/Plain.prefab", IslandPrefab("Plain", 1, false));
        Write("islands/Laser.prefab", IslandPrefab("Laser", 1, true));
        Write("islands/Hard.prefab", IslandPrefab("Hard", 2, false));
        Write("islands/info/Plain.asset", Info("islands/Plain.prefab", 1));
        Write("islands/info/Laser.asset", Info("islands/Laser.prefab", 1));
        Write("islands/info/Hard.asset", Info("islands/Hard.prefab", 2));
        Write("islands/Rolling.prefab", kRollingIsland);
        Write("islands/info/Rolling.asset", Info("islands/Rolling.prefab", 1));
    }
    void TearDown() override {
        // The scene controller belongs to the fixture and not to the loaded scene, so it is
        // disposed before the base class tears the rest down.
        scene.Dispose();
        LevelTest::TearDown();
    }

    /// Loads the scene and its island templates and subscribes to the generator's events.
    void Load(const std::vector<std::string>& infos, int isleCount) {
        Write("scenes/Level.scene", Scene(infos, isleCount));
        ASSERT_NE(Engine::SceneManager::LoadScene("Level"), nullptr);
        game = GameController::Instance();
        generator = game->LevelGenerator();
        // These are borrowed pointers; the generator's list keeps the ownership.
        std::vector<IAssetContainer*> containers;
        for (const auto& info : generator->ObstacleIslandMetaList)
            containers.push_back(info.get());
        AssetLoader::Instance()->LoadAssetsSync(containers);
        generator->Initialize();
        // Each handler writes to the same list, so the order across the different events can be
        // compared, not just how often each is raised.
        generator->PreLevelCleanup.Add([this] { events.push_back("PreLevelCleanup"); });
        generator->LevelCleanedUp.Add([this] { events.push_back("LevelCleanedUp"); });
        generator->IslandSpawned.Add([this](const LevelGenerationParams& p) {
            events.push_back("IslandSpawned " + std::to_string(p.SpawnedIslandCount) + ", player at z " +
                             std::to_string(int(game->Player()->transform()->position().z)));
        });
        generator->LevelGenerated.Add([this](const LevelGenerationParams& p) {
            events.push_back("LevelGenerated");
            // Keeps a copy, so the totals can still be read after the event is over.
            last = p;
        });
    }

    /// Builds the level of this player level and runs frames until it is generated.
    void Build(int playerLevel) {
        PlayerData::Instance().SetPlayerLevel(playerLevel);
        scene.Initialize(generator, &game->GetSceneInfo());
        // Waits for the newest entry to be LevelGenerated, with a limit of 50 frames so that a
        // stuck build fails its checks and does not loop forever. The list is not cleared here, so
        // this is meant for one build per test.
        for (int frame = 0; frame < 50 && (events.empty() || events.back() != "LevelGenerated"); ++frame)
            StepFrames(1);
    }

    std::vector<float> IslandZ() const {
        std::vector<float> z;
        for (const auto& island : generator->GeneratedIslands)
            z.push_back(island->transform()->position().z);
        return z;
    }
    float EndZ() const { return game->GetSceneInfo().LevelEndVolume()->transform()->position().z; }

    // Both pointers are null until Load has run, and they point to components of the loaded scene,
    // which the fixture does not own.
    GameController* game = nullptr;
    LevelGenerationController* generator = nullptr;
    SceneController scene;
    std::vector<std::string> events;
    LevelGenerationParams last;
};

TEST_F(LevelGenerationTest, IslandsFollowTheIntroTheGapsAndTheirLengthsAndTheEventsComeInOrder) {
    // Positions are island centres: 35 + 12 + 5 = 52 for the first, and then 5 + 12 + 5 = 22 more
    // for each one after it.
    Load({"islands/info/Plain"}, 3);
    Build(1);
    // 35 intro, then per island a gap of 10 × (1 + 0.2) and its 10 units of length.
    EXPECT_EQ(IslandZ(), (std::vector<float>{52, 74, 96}));
    // The level ends at the far edge of the last island: its centre at 96 plus half its length, 5.
    EXPECT_EQ(EndZ(), 101);
    EXPECT_EQ(events,
              (std::vector<std::string>{"PreLevelCleanup", "LevelCleanedUp", "IslandSpawned 1, player at z 2",
                                        "IslandSpawned 2, player at z 2", "IslandSpawned 3, player at z 2",
                                        "LevelGenerated"}));
    EXPECT_EQ(last.SpawnedIslandCount, 3);
    EXPECT_EQ(last.DifficultyCap, 1);
    EXPECT_EQ(last.TotalFactor, 3 * 20.0f);
    // The hit-point factor: distance factor 1 × the base curve's 2, over two entries: 4 points.
    EXPECT_EQ(generator->GeneratedIslands[0]->Obstacles()[1].Obstacle->HitPoints(), 2.0f);
}

TEST_F(LevelGenerationTest, TheLaserGapComesOnlyBeforeTheFirstIsland) {
    Load({"islands/info/Laser"}, 3);
    Build(1);
    // The first island stands 10 further out than a plain one, at 62 and not 52, although all
    // three have the one-hit obstacle. The steps after it are again 22.
    EXPECT_EQ(IslandZ(), (std::vector<float>{62, 84, 106}));
    // The one-hit flag overrides the shared hit points, which would give this entry 2.
    EXPECT_EQ(generator->GeneratedIslands[0]->Obstacles()[0].Obstacle->HitPoints(), 1.0f);
}

TEST_F(LevelGenerationTest, NoIslandsGiveAnEmptyLevelEndingAfterTheIntro) {
    Load({"islands/info/Plain"}, 0);
    Build(1);
    EXPECT_TRUE(generator->GeneratedIslands.empty());
    // With no island to add a gap or a length, the end volume stays where the intro stops.
    EXPECT_EQ(EndZ(), 35);
    EXPECT_EQ(last.SpawnedIslandCount, 0);
    EXPECT_EQ(last.TotalFactor, 0.0f);
}

TEST_F(LevelGenerationTest, BadIslandDataIsLoggedAndTheLevelIsBuiltFromWhatExists) {
    // Two different faults: this info names a prefab that is never written, while the next one
    // names a prefab that exists but is not an island.
    Write("islands/info/Missing.asset", Info("islands/Missing.prefab", 1));
    Write("islands/Bare.prefab", R"({"objects": [{"name": "Bare"}]})");
    Write("islands/info/Bare.asset", Info("islands/Bare.prefab", 1));
    Load({"islands/info/Missing", "islands/info/Bare", "islands/info/Plain"}, 2);
    Build(1);
    // Both islands come from the plain template, so a bad entry does not use up one of the two
    // places.
    EXPECT_EQ(IslandZ(), (std::vector<float>{52, 74}));
    // The missing prefab is reported twice, first as an asset that cannot be found and then as an
    // island without a template.
    EXPECT_TRUE(console.Contains("there is no asset 'islands/Missing'"));
    EXPECT_TRUE(
        console.Contains("[ObstacleIslandInfo] : Island 'Missing': 'islands/Missing.prefab' is not a loaded "
                         "template."));
    EXPECT_TRUE(console.Contains("[ObstacleIslandInfo] : Island 'Bare': the template 'islands/Bare.prefab' "
                                 "has no ObstacleIslandBehaviour."));
}

TEST_F(LevelGenerationTest, TheLastIslandMustReachTheCapOrTheRowEndsThere) {
    // Level 7: cap 2, but only a difficulty-1 island exists: the last island may not repeat it.
    Load({"islands/info/Plain"}, 3);
    // Level 7 is not below 5 but is below 10, so the second range applies and the cap is 2.
    Build(7);
    EXPECT_EQ(IslandZ(), (std::vector<float>{52, 74}));
    // The row stops after two of the three islands, and the end volume closes up behind the
    // second: 74 + 5 = 79.
    EXPECT_EQ(EndZ(), 79);
    EXPECT_TRUE(
        console.Contains("[LevelGenerationController] : No loaded island at or below difficulty 2 to choose "
                         "from."));
    // The parameters arrive with LevelGenerated, so this also shows that the shortened level was
    // still reported as finished.
    EXPECT_EQ(last.DifficultyCap, 2);
}

TEST_F(LevelGenerationTest, ALevelWithoutACapRangeFallsBackToDifficultyOne) {
    Load({"islands/info/Plain", "islands/info/Hard"}, 2);
    // Level 12 is below neither 5 nor 10, so no range matches.
    Build(12);
    EXPECT_TRUE(console.Contains("[GameDifficulty] : Error determining difficulty level, return 1..."));
    EXPECT_EQ(last.DifficultyCap, 1);
    // The difficulty-2 island was offered as well, which is what gives this check its meaning: the
    // fallback cap must have kept it out.
    for (const auto& island : generator->GeneratedIslands)
        EXPECT_EQ(island->Difficulty(), 1);
}

TEST_F(LevelGenerationTest, ANewBuildAbandonsTheRunningOneAndReturnsWhatItPlaced) {
    Load({"islands/info/Plain"}, 3);
    PlayerData::Instance().SetPlayerLevel(1);
    scene.Initialize(generator, &game->GetSceneInfo());
    // Long enough for the first build to place something, which the next line confirms, but it has
    // to stop before that build is complete.
    StepFrames(4);
    ASSERT_FALSE(generator->GeneratedIslands.empty());
    scene.ResetScene();
    // The list already holds the first build's events, so reading its last entry needs no check
    // for emptiness.
    for (int frame = 0; frame < 50 && events.back() != "LevelGenerated"; ++frame)
        StepFrames(1);
    EXPECT_EQ(IslandZ(), (std::vector<float>{52, 74, 96}));
    auto* plain = generator->ObstacleIslandMetaList[0]->Island();
    // Counts what the pool has handed out. If the islands of the abandoned build had not gone
    // back, there would be more than the three of the new one.
    EXPECT_EQ(TovObjectPoolManager::CountSpawned(plain), 3);
    // The abandoned build must never announce itself as finished; the single entry belongs to the
    // second build.
    EXPECT_EQ(std::count(events.begin(), events.end(), "LevelGenerated"), 1);
}

TEST_F(LevelGenerationTest, AnIslandWakesAtItsPlaceSoItsRollerNeverTakesThePlacingForMotion) {
    Load({"islands/info/Rolling"}, 3);
    PlayerData::Instance().SetPlayerLevel(1);
    scene.Initialize(generator, &game->GetSceneInfo());
    // The pools hold their islands parked active: they wake as they leave the pool. A roller set free
    // in any step after that must start from rest.
    float fastest = 0;
    // Checked after each frame and not only at the end, because a false speed might show for a
    // moment only. Being moved from the pool to z = 52 in one frame of 0.02 s would count as 2600
    // units a second.
    for (int frame = 0; frame < 50 && (events.empty() || events.back() != "LevelGenerated"); ++frame) {
        StepFrames(1);
        for (const auto& island : generator->GeneratedIslands)
            fastest = std::max(
                fastest,
                glm::length(
                    island->gameObject()->GetComponentInChildren<CylinderBehaviour>()->LinearVelocity()));
    }
    // Without islands the loop would measure nothing and leave the speed at 0, so the result
    // counts only once all three are known to be there.
    ASSERT_EQ(generator->GeneratedIslands.size(), 3u);
    EXPECT_EQ(fastest, 0.0f);
}

} // namespace
