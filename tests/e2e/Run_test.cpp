/*
 * Plays whole runs of the headless game with a scripted finger and checks shots, rewards, deaths,
 * level changes and repeatability. StartUp must come first: it subscribes the handlers that fill
 * destroyed, paid, states and level, which the tests then compare with the player data and the
 * session. Shots are noted by CountShots, which Step and StepUntil call after each frame, so
 * frames have to be run through these two for the shot list to be complete.
 */
#include <cmath>
#include <numeric>

#include "RunTest.h"
#include "backend/TovGm.h"
#include "core/upgrades/UpgradeEffects.h"

namespace RunTests {
namespace {

using Game::Scripts::GameState;

/// Aims straight ahead at what stands on the path about 20 units in front of the ball.
constexpr float kAimX = 0.5f;
constexpr float kAimY = 0.36f;

// The angle between two directions of any non-zero length. Rounding can bring the dot product of
// parallel vectors just above 1, where acos gives NaN, hence the clamp.
float Degrees(glm::vec3 a, glm::vec3 b) {
    return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
}

TEST_F(RunTest, AHeldFingerFiresOnTheArcBreaksObstaclesAndPaysTheirShareThenOneContinueAndGameOver) {
    StartUp();
    // The continue is paid for with a rewarded video, so this run needs ads.
    GoOnlineWithAds();
    EXPECT_EQ(ActivePanel(), "MainMenuPanel");
    EXPECT_EQ(Session().CurrentGameState(), GameState::Idle);
    EXPECT_EQ(Data().LevelRepeat(), -1);
    EXPECT_EQ(Session().TotalCoinForLevel(), 118) << "level 1, coin income 1";

    PlayAndPress(kAimX, kAimY);
    EXPECT_EQ(ActivePanel(), "GameHudPanel");
    EXPECT_EQ(Data().LevelRepeat(), 0) << "a first attempt";
    EXPECT_EQ(Tovane::Data::TovPlayerData::TotalPlayCount(), 1);

    const float startZ = Player()->transform()->position().z;
    ASSERT_TRUE(StepUntil([this] { return destroyed.size() == 2; }, 2000));
    EXPECT_NEAR(Player()->GetComponent<Engine::Rigidbody>()->velocity().z, 10.0f, 1e-4f) << "rolls by itself";
    EXPECT_GT(Player()->transform()->position().z, startZ);

    // One shot per cooldown of 1 / 2.7 s: the cooldown ends after the updates of the 19th frame of
    // 0.02 s (0.38 s), so the next shot goes in the 20th.
    ASSERT_NEAR(Game::Scripts::UpgradeEffects::ShotsPerSecond(), 2.7f, 1e-6f);
    // With fewer than two shots the loop below would check nothing and still pass.
    ASSERT_GE(shots.size(), 5u);
    for (std::size_t i = 1; i < shots.size(); ++i)
        EXPECT_EQ(shots[i].frame - shots[i - 1].frame, 20);
    // Every shot leaves at the player's bullet arc above the line to the aim point, at one speed.
    for (const Shot& shot : shots) {
        EXPECT_NEAR(Degrees(shot.velocity, shot.aim), Data().PlayerBulletArc(), 1e-2f);
        // No part of the velocity points sideways, so the arc lifts the shot straight above the
        // aim line.
        EXPECT_NEAR(glm::dot(shot.velocity, shot.right), 0.0f, 1e-3f);
        EXPECT_NEAR(glm::length(shot.velocity), glm::length(shots.front().velocity), 1e-3f);
    }

    // Broken by bullets, each paying truncate(118 × its factor / the level's factor sum).
    int total = 0;
    // Relies on each destroyed obstacle paying exactly once and in the same order, so that paid[i]
    // belongs to destroyed[i]. A share of 0.1, for example, would pay 11, as 11.8 is cut and not
    // rounded.
    for (std::size_t i = 0; i < destroyed.size(); ++i) {
        EXPECT_EQ(destroyed[i].byLayer, 9) << "a bullet";
        const float share = destroyed[i].obstacle->RewardFactor() / level.TotalFactor;
        EXPECT_EQ(paid[i], static_cast<int>(118.0f * share));
        total += paid[i];
    }
    EXPECT_GT(total, 0);
    EXPECT_EQ(Data().PlayerCoin(), total);
    EXPECT_EQ(Data().GainedCrystals(), total);

    // Let go: the ball meets the next obstacle on the path.
    finger().Release(Engine::ScriptTime::NextFrame());
    ASSERT_TRUE(StepUntil([this] { return Session().CurrentGameState() == GameState::Prompting; }, 1000));
    ASSERT_TRUE(StepUntil([] { return ActivePanel() == "ContinuePanel"; }, 5));
    EXPECT_TRUE(Session().CanContinue());
    EXPECT_FALSE(Player()->enabled());
    const float deathZ = Player()->transform()->position().z;

    // A finger on the continue panel fires nothing.
    const std::size_t shotsBefore = shots.size();
    finger().Press(Engine::ScriptTime::NextFrame(), At(kAimX, kAimY));
    // Twice the 20 frames between shots, so a gun that still fired would show up in the count.
    Step(40);
    finger().Release(Engine::ScriptTime::NextFrame());
    Step(2);
    EXPECT_EQ(shots.size(), shotsBefore);

    TakeContinue();
    EXPECT_EQ(Session().CurrentGameState(), GameState::Prompting) << "moving back first";
    ASSERT_TRUE(StepUntil([this] { return Session().CurrentGameState() == GameState::Playing; }, 60));
    // The ball is put back 35 units. The tolerance leaves room for one frame of rolling, 10 × 0.02
    // = 0.2 units.
    EXPECT_NEAR(Player()->transform()->position().z, deathZ - 35.0f, 0.25f);
    EXPECT_FALSE(Session().CanContinue());
    EXPECT_EQ(Data().LevelRepeat(), 0) << "a continue is no new attempt";
    EXPECT_EQ(Tovane::Data::TovPlayerData::TotalPlayCount(), 1);

    // The second death goes straight to game over.
    ASSERT_TRUE(StepUntil([this] { return Session().CurrentGameState() == GameState::Prompting; }, 1000));
    ASSERT_TRUE(StepUntil([] { return ActivePanel() == "GameOverPanel"; }, 5));
    // Only changes are recorded, so the Idle before the first play is missing, and the one after
    // collecting is still to come.
    EXPECT_EQ(states, (std::vector<GameState>{GameState::Playing, GameState::Prompting, GameState::Playing,
                                              GameState::Prompting}));

    Collect();
    EXPECT_EQ(Session().CurrentGameState(), GameState::Idle);
    ASSERT_TRUE(StepUntil([this] { return levelsGenerated == 2; }, 200)) << "the level is rebuilt";
    EXPECT_EQ(Player()->transform()->position(), game.Game()->GetSceneInfo().PlayerSpawnPosition());
    EXPECT_EQ(Data().GainedCrystals(), 0);
    EXPECT_EQ(Data().PlayerCoin(), total) << "coins are kept";
    EXPECT_EQ(Data().PlayerLevel(), 1);

    TapToPlay();
    EXPECT_EQ(Data().LevelRepeat(), 1) << "a second attempt at level 1";
}

// The finger stays down for the whole level, so the ball shoots its way to the end.
// GoOnlineWithAds is not called, so sdk stays null and Collect has no interstitial to wait for.
TEST_F(RunTest, ReachingTheLevelEndAdvancesThePlayerLevelAndTheNextStartIsAFirstAttemptAgain) {
    StartUp();
    PlayAndPress(kAimX, kAimY);
    ASSERT_TRUE(StepUntil([this] { return Session().LevelSuccess(); }, 2000));
    EXPECT_EQ(Data().PlayerLevel(), 2);
    EXPECT_EQ(Session().LevelsPassedThisSession(), 1);
    ASSERT_TRUE(StepUntil([] { return ActivePanel() == "GameOverPanel"; }, 5));
    EXPECT_EQ(Session().CurrentGameState(), GameState::Playing) << "until the game-over panel closes";
    EXPECT_GE(Session().Progress(), 1.0f - 0.01f);
    EXPECT_EQ(Data().LevelRepeat(), 0);

    finger().Release(Engine::ScriptTime::NextFrame());
    Step(2);
    Collect();
    // Back to the value from before any play, so the next start counts up to 0. After a failed
    // level the counter is kept, and the same start gives 1.
    EXPECT_EQ(Data().LevelRepeat(), -1);
    ASSERT_TRUE(StepUntil([this] { return levelsGenerated == 2; }, 200));
    EXPECT_EQ(level.DifficultyCap, 1);
    TapToPlay();
    EXPECT_EQ(Data().LevelRepeat(), 0);
    EXPECT_EQ(Tovane::Data::TovPlayerData::TotalPlayCount(), 2);
}

/// What one frame of a run shows: the ball, every bullet in flight, the coins and the state.
struct FrameTrace {
    float ballZ;
    std::vector<glm::vec3> bullets;
    int coins;
    GameState state;
    // Compares the floats exactly and the bullets in order: the runs must be identical, not merely
    // close.
    bool operator==(const FrameTrace&) const = default;
};

class RepeatedRunTest : public RunTest {
protected:
    /// A fresh engine and data folder, then 30 simulated seconds of the same finger.
    std::vector<FrameTrace> PlayOnce() {
        std::vector<FrameTrace> trace;
        StartUp();
        PlayAndPress(kAimX, 0.3f);
        // The whole finger script is queued ahead, relative to the current time: a move after 3 s,
        // up after 8 s, down again after 9 s and held to the end.
        finger().Move(Engine::ScriptTime::Seconds(Engine::Time::realtimeSinceStartup + 3), At(0.55f, 0.4f));
        finger().Release(Engine::ScriptTime::Seconds(Engine::Time::realtimeSinceStartup + 8));
        finger().Press(Engine::ScriptTime::Seconds(Engine::Time::realtimeSinceStartup + 9), At(kAimX, kAimY));
        // 1500 frames of 0.02 s make the 30 seconds.
        for (int frame = 0; frame < 1500; ++frame) {
            Step(1);
            FrameTrace now{
                Player()->transform()->position().z, {}, Data().PlayerCoin(), Session().CurrentGameState()};
            for (Engine::GameObject* bullet :
                 Tovane::Pooling::TovObjectPoolManager::GetSpawned(BulletTemplate()))
                now.bullets.push_back(bullet->transform()->position());
            trace.push_back(std::move(now));
        }
        return trace;
    }
    // Unloads the game before its engine goes down, then sets up a new engine as between two
    // tests. The records must be emptied too: StartUp waits for levelsGenerated to be exactly 1,
    // which an old count would prevent.
    void Restart() {
        game.Unload();
        EngineTest::TearDown();
        EngineTest::SetUp();
        game = App::HeadlessGame{};
        destroyed.clear();
        paid.clear();
        states.clear();
        shots.clear();
        levelsGenerated = 0;
    }
};

TEST_F(RepeatedRunTest, TheSameSeedAndTheSameFingerGiveTheSameRunFrameForFrame) {
    const std::vector<FrameTrace> first = PlayOnce();
    // Taken now because Restart clears the list.
    const std::size_t firstDestroyed = destroyed.size();
    Restart();
    const std::vector<FrameTrace> second = PlayOnce();
    ASSERT_EQ(first.size(), second.size());
    // Stops at the first frame that differs, since the frames after it would differ as a
    // consequence.
    for (std::size_t frame = 0; frame < first.size(); ++frame)
        ASSERT_TRUE(first[frame] == second[frame]) << "frame " << frame;
    // Two runs in which nothing broke would also match, so this makes sure that the comparison
    // covered some action.
    EXPECT_GT(firstDestroyed, 0u);
    EXPECT_EQ(destroyed.size(), firstDestroyed);
}

} // namespace
} // namespace RunTests
