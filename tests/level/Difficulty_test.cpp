/*
 * Checks the rules that turn a player level into a difficulty: the cap, the hit point and
 * difficulty curves, and the random seeds. It also covers how island paths are read and how asset
 * files that do not parse are reported. The curve tests fill in a plain GameDifficulty in code, so
 * their numbers do not depend on the game's assets. The asset tests write small files and load
 * them, and the seed test creates a GameController of its own.
 */
#include <string>

#include "LevelTest.h"
#include "level/GameController.h"
#include "level/GameDifficulty.h"
#include "level/IslandsCollection.h"
#include "level/ObstacleIslandInfo.h"
#include "platform/core/GameObject.h"

using namespace Game::Scripts;
using Engine::AnimationCurve;
using Engine::LogChannel;

namespace {

// The test framework makes a new fixture object for each test, so changes to difficulty do not
// carry over.
class DifficultyTest : public LevelTests::LevelTest {
protected:
    GameDifficulty difficulty;
};

TEST_F(DifficultyTest, TheCapIsTheFirstRangeThatAcceptsTheLevel) {
    auto range = [](int value, TovGenerics::NumberCompareConditionType relation, int level) {
        DifficultyRange r;
        r.Difficulty = value;
        r.Condition.CompareCondition.CompareCondition = relation;
        r.Condition.Comparable = level;
        return r;
    };
    using enum TovGenerics::NumberCompareConditionType;
    // Level 4 meets both conditions and gets 1 from the first range, so order matters. Level 7
    // fails the first and gets 2. Level 12 fits neither, which logs an error and falls back to 1.
    difficulty.DifficultyRanges.Ranges = {range(1, Lower, 5), range(2, Lower, 10)};
    EXPECT_EQ(difficulty.GetMaxDifficulty(4), 1);
    EXPECT_EQ(difficulty.GetMaxDifficulty(7), 2);
    EXPECT_TRUE(console.On(LogChannel::Error).empty());
    EXPECT_EQ(difficulty.GetMaxDifficulty(12), 1);
    EXPECT_EQ(
        console.On(LogChannel::Error),
        (std::vector<std::string>{"[GameDifficulty] : Error determining difficulty level, return 1..."}));
}

TEST_F(DifficultyTest, BaseHitPointsRepeatTheCurveEveryCycleAddingItsEndValue) {
    difficulty.BaseLevelIslandHitPointsCurve = AnimationCurve::Linear(0, 2, 1, 10);
    struct Case {
        float levelIndex, modifier, expected;
    };
    // A cycle is 60 levels here. Level 30 is halfway, 2 + 4 = 6. Level 60 already opens the next
    // cycle, 10 + 2 = 12. Level 150 is two full cycles and a half, 20 + 6 = 26. Modifier 2 halves
    // the 16 of level 90.
    for (Case c : {Case{0, 1, 2}, Case{30, 1, 6}, Case{60, 1, 12}, Case{90, 1, 16}, Case{150, 1, 26},
                   Case{90, 2, 8}}) {
        EXPECT_FLOAT_EQ(difficulty.EvaluateBaseHitPoints(c.levelIndex, c.modifier), c.expected)
            << "level index " << c.levelIndex << ", modifier " << c.modifier;
    }
    // The cycle is now 30 levels long, so 45 is one full cycle worth 10 and a half worth 6.
    difficulty.HealthHighestEvaluator.Value = 30;
    EXPECT_FLOAT_EQ(difficulty.EvaluateBaseHitPoints(45, 1), 10 + 6);
}

TEST_F(DifficultyTest, TheExpectedDifficultyScalesTheCurveToTheLevelDifficultyRange) {
    difficulty.BaseDifficultyCurve = AnimationCurve::Linear(0, 0, 1, 2);
    difficulty.HighestEvaluator = 100;
    difficulty.LevelDifficultyRange = 10;
    // curve(25 / 100) = 0.5; × 10 / (2 - 0).
    EXPECT_FLOAT_EQ(difficulty.EvaluateDifficulty(25, 1), 2.5f);
    EXPECT_FLOAT_EQ(difficulty.EvaluateDifficulty(25, 2), 1.25f);
    EXPECT_FLOAT_EQ(GameDifficulty::SampleToRange(100, 20, 40), 0.5f);
    EXPECT_FLOAT_EQ(GameDifficulty::CurveRange(difficulty.BaseDifficultyCurve), 2);
}

TEST_F(DifficultyTest, TheSeedsFollowThePlayerLevelAndReseedOnlyWhenItChanges) {
    auto* game = Engine::GameObject::Create("Game")->AddComponent<GameController>();
    ASSERT_EQ(GameController::Instance(), game);
    PlayerData::Instance().SetPlayerLevel(1);
    // 9 * (944132 + 1) = 8497197.
    EXPECT_EQ(GameController::LevelSeedValue(), 8497197);
    RandomSeed& seed = game->LevelGenerationSeed();
    EXPECT_EQ(seed.SeedNumber(), 8497197);
    int first = seed.Next();
    // Fetching the seed again is the point here: if that restarted the sequence, Next would return
    // the first number once more.
    EXPECT_NE(game->LevelGenerationSeed().Next(), first)
        << "an unchanged level does not restart the sequence";
    PlayerData::Instance().SetPlayerLevel(2);
    EXPECT_EQ(game->RandomSeed().SeedNumber(), 9 * (944132 + 2));
    // The product wraps at 32 bits.
    PlayerData::Instance().SetPlayerLevel(300000000);
    // 9 * 300944132 = 2708497188 does not fit a signed int and wraps to -1586470108. The
    // expectation multiplies unsigned, since signed overflow is undefined in C++.
    EXPECT_EQ(GameController::LevelSeedValue(), static_cast<int>(9u * (944132u + 300000000u)));

    // No frame is stepped before the next check, so the instance must be cleared during the
    // destruction itself.
    Engine::Object::DestroyImmediate(game->gameObject());
    EXPECT_EQ(GameController::Instance(), nullptr);
}

TEST_F(DifficultyTest, AnIslandPathIsLoadedWithoutItsTemplateExtension) {
    UseWrittenAssets();
    Write("islands/info/A.asset",
          R"({"type": "ObstacleIslandInfo", "fields": {"_islandResourcePath": "islands/A.prefab"}})");
    Write("islands/info/B.asset",
          R"({"type": "ObstacleIslandInfo", "fields": {"_islandResourcePath": "x.prefab/B.prefab"}})");
    EXPECT_EQ(Engine::Resources::Load<ObstacleIslandInfo>("islands/info/A")->AssetPath(), "islands/A");
    // The extension is removed wherever it occurs, not just at the end, so "x.prefab/B.prefab"
    // becomes "x/B".
    EXPECT_EQ(Engine::Resources::Load<ObstacleIslandInfo>("islands/info/B")->AssetPath(), "x/B");
}

TEST_F(DifficultyTest, ACurveOrCatalogueFileThatDoesNotParseFailsNamingTheFile) {
    UseWrittenAssets();
    // Write returns the path of the file, which the error message is expected to start with.
    std::string curve = Write("difficulty/Bad.asset", R"({"type": "GameDifficulty", "fields": {
        "BaseDifficultyCurve": {"Keyframes": [{"Time": 0, "Value": 1}], "PreWrapMode": 8, "PostWrapMode": 8}}})");
    // Difficulty is given as a word where a number belongs.
    std::string catalogue = Write("islands/Bad.asset", R"({"type": "IslandsCollection", "fields": {
        "_difficultyMaps": [{"Difficulty": "one", "Islands": []}]}})");
    EXPECT_EQ(Engine::Resources::Load("difficulty/Bad"), nullptr);
    EXPECT_EQ(Engine::Resources::Load("islands/Bad"), nullptr);
    auto errors = console.On(LogChannel::Error);
    // An ASSERT, because both entries are indexed next. They stand in load order, the curve file
    // first.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_TRUE(errors[0].starts_with(curve + ": fields.BaseDifficultyCurve")) << errors[0];
    // The message leads to the exact entry, including its index in the list.
    EXPECT_TRUE(errors[1].starts_with(catalogue + ": fields._difficultyMaps[0].Difficulty")) << errors[1];
}

} // namespace
