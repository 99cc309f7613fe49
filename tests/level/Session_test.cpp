/*
 * Follows one play session through its states, coin payments, progress and end. The session
 * listens to game-wide events, so the tests drive it by raising those events themselves (a panel
 * closing, the player dying, an obstacle breaking, the end volume being entered) and no physics is
 * needed. The fixture records what the session announces in two lists, which the tests compare or
 * clear between steps. A run begins when the main menu panel closes and is cleared away when the
 * game over panel closes, so a second run in the same test needs both in that order.
 */
#include <limits>
#include <string>
#include <vector>

#include "LevelTest.h"
#include "core/session/PresentationEvents.h"
#include "level/GameController.h"
#include "level/SessionController.h"
#include "platform/assets/SceneManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

using namespace Game::Scripts;

namespace {

/// A session over a bare scene: the player at the spawn point (z 0), the level end's volume centred
/// at z 100, and two obstacles that are destroyed by hand.
class SessionTest : public LevelTests::LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        UseWrittenAssets();
        // The end object stands at z 99 and its box is centred 1 further on, which puts the
        // volume's centre at 100. The player component starts disabled so that a test can see the
        // session enable it.
        Write("scenes/Session.scene", R"({"objects": [
          {"name": "Game", "components": [{"type": "GameController", "fields": {"Player": "Player:PlayerBehaviour",
            "SceneInfo": {"_playerSpawnPosition": "Spawn", "_levelEndVolume": "End:TriggerVolumeBehaviour"}}}]},
          {"name": "Spawn", "position": [0, 0.5, 0]},
          {"name": "End", "position": [0, 0, 99], "components": [
            {"type": "BoxCollider", "fields": {"isTrigger": true, "center": [0, 4, 1], "size": [10, 8, 2]}},
            {"type": "TriggerVolumeBehaviour"}]},
          {"name": "Player", "position": [0, 0.5, 0], "components": [{"type": "SphereCollider"},
            {"type": "PlayerBehaviour", "enabled": false, "fields": {"_playerCollider": "Player:SphereCollider"}}]},
          {"name": "Glass", "components": [{"type": "BoxCollider"}, {"type": "ObstacleBehaviour"}]},
          {"name": "Bullet", "components": [{"type": "SphereCollider"}]}]})");
        ASSERT_NE(Engine::SceneManager::LoadScene("Session"), nullptr);
        game = GameController::Instance();
        session.Initialize(game->Player(), &game->GetSceneInfo(), nullptr);
        // The listener for the finished change is added before the one for the coming change, so
        // the order seen in the events list comes from the session and not from the order of
        // registration.
        SessionController::GameStateChanged.Add(
            [this](GameState from, GameState to) { events.push_back(Name(from) + " -> " + Name(to)); });
        SessionController::BeforeGameStateChanged.Add([this](GameState from, GameState to) {
            events.push_back("before " + Name(from) + " -> " + Name(to));
        });
        SessionController::CrystalGained.Add([this](int amount) { paid.push_back(amount); });
        glass = Engine::GameObject::Find("Glass")->GetComponent<ObstacleBehaviour>();
        bullet = Engine::GameObject::Find("Bullet")->GetComponent<Engine::Collider>();
    }
    void TearDown() override {
        // The session is disposed while the engine is still up, before the base fixture takes it
        // down.
        session.Dispose();
        LevelTest::TearDown();
    }
    static PlayerData& Data() { return PlayerData::Instance(); }
    static std::string Name(GameState state) {
        // A state other than Idle or Playing is named Prompting, so a newly added state would have
        // to be given its own name here.
        return state == GameState::Idle ? "Idle" : state == GameState::Playing ? "Playing" : "Prompting";
    }
    // Closing the main menu is what starts play. It works only after the session has been
    // initialized in SetUp.
    void Start() { PresentationEvents::PanelClosed.Raise("MainMenuPanel"); }
    // Hands the session the sum of reward weights that a generated level would have, without
    // building one. An obstacle's payment is its own factor divided by this total.
    void Generated(float totalFactor) {
        LevelGenerationParams params;
        params.TotalFactor = totalFactor;
        session.OnLevelGenerated(params);
    }

    GameController* game = nullptr;
    SessionController session;
    ObstacleBehaviour* glass = nullptr;
    Engine::Collider* bullet = nullptr;
    std::vector<std::string> events;
    std::vector<int> paid;
};

TEST_F(SessionTest, EveryChangeRaisesBothEventsAroundItAndAFreshInstallStartsItsFirstAttempt) {
    EXPECT_EQ(Data().LevelRepeat(), -1);
    // The first start moves the repeat count from -1, the value before any attempt, to 0.
    Start();
    EXPECT_EQ(events, (std::vector<std::string>{"before Idle -> Playing", "Idle -> Playing"}));
    EXPECT_EQ(Data().LevelRepeat(), 0);
    EXPECT_TRUE(session.CanContinue());
    EXPECT_TRUE(game->Player()->enabled());
    events.clear();
    // The first panel is not the main menu and raises nothing. The two events recorded come from
    // the second, even though the session is already playing.
    PresentationEvents::PanelClosed.Raise("SomeOtherPanel");
    PresentationEvents::PanelClosed.Raise("MainMenuPanel");
    EXPECT_EQ(events, (std::vector<std::string>{"before Playing -> Playing", "Playing -> Playing"}))
        << "no check that the state differs";
}

TEST_F(SessionTest, ObstaclesPayTheirTruncatedShareExceptToThePlayersOwnBody) {
    PlayerData& data = Data();
    data.SetCoinIncome(1);
    Generated(10);
    // With a total factor of 10 and an obstacle factor of 1, the share is 118 × 1 / 10 = 11.8,
    // paid as 11.
    EXPECT_EQ(session.TotalCoinForLevel(), 118);
    glass->Initialize(1, 1.0f);
    ObstacleBehaviour::ObstacleDestroyed.Raise(glass, bullet);
    EXPECT_EQ(paid, std::vector<int>{11}) << "11.8 truncated";
    // The collider passed is the player's own, so no gain is announced and the list keeps its
    // single entry.
    ObstacleBehaviour::ObstacleDestroyed.Raise(glass, game->Player()->PlayerCollider());
    EXPECT_EQ(paid, std::vector<int>{11}) << "broken by the ball: nothing";
    EXPECT_EQ(data.PlayerCoin(), 11);
    EXPECT_EQ(data.GainedCrystals(), 11);

    // A level without reward weights (or none generated yet) pays nothing rather than a wild number.
    Generated(0);
    // The total factor is now 0, which would make the share a division by zero. The gain is still
    // announced, with an amount of 0.
    ObstacleBehaviour::ObstacleDestroyed.Raise(glass, bullet);
    EXPECT_EQ(paid.back(), 0);
    // Only 5 below the largest int, so adding 11 would overflow; the balance stops at the maximum
    // instead.
    data.SetPlayerCoin(std::numeric_limits<int>::max() - 5);
    Generated(10);
    ObstacleBehaviour::ObstacleDestroyed.Raise(glass, bullet);
    EXPECT_EQ(data.PlayerCoin(), std::numeric_limits<int>::max()) << "kept within the stat";
}

TEST_F(SessionTest, ProgressRunsFromTheSpawnToTheEndVolumesCentreUnclamped) {
    struct Case {
        float z;
        float progress;
        int ratio;
    };
    // Progress is the distance from the spawn at z 0 divided by the 100 units to the volume's
    // centre. At z 50 it is 0.5, or 50 percent; at 120 it is 1.2 and at -10 it is -0.1, since
    // neither end is clamped.
    for (const Case& c : {Case{0, 0, 0}, Case{50, 0.5f, 50}, Case{100, 1, 100}, Case{120, 1.2f, 120},
                          Case{-10, -0.1f, -10}}) {
        game->Player()->transform()->SetPosition({0, 0.5f, c.z});
        EXPECT_NEAR(session.Progress(), c.progress, 1e-6f) << c.z;
        EXPECT_EQ(session.GetCompletedDistanceRatio(), c.ratio) << c.z;
    }
}

TEST_F(SessionTest, AFalseContinueChangesNothingAndTheLevelEndKeepsPlaying) {
    Start();
    game->Player()->PlayerDied.Raise();
    // Drops the events of the start and the death, so that an empty list afterwards means the
    // refused continue raised nothing.
    events.clear();
    PresentationEvents::ContinuePanelClosed.Raise(false);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(console.Contains("[SessionController] [OnContinuePanelClosed]: Should Continue: False"));
    EXPECT_EQ(session.CurrentGameState(), GameState::Prompting);

    // Ends the lost run. Without it the next start would not begin from a cleared session.
    PresentationEvents::PanelClosed.Raise("GameOverPanel");
    Start();
    // Reaching the end marks success and raises the level, but the state stays at Playing; the
    // success mark is cleared once the game over panel closes.
    game->GetSceneInfo().LevelEndVolume()->TriggerVolumeEnter.Invoke();
    EXPECT_TRUE(session.LevelSuccess());
    EXPECT_EQ(session.CurrentGameState(), GameState::Playing);
    EXPECT_EQ(Data().PlayerLevel(), 2);
    PresentationEvents::PanelClosed.Raise("GameOverPanel");
    EXPECT_EQ(Data().LevelRepeat(), -1);
    EXPECT_FALSE(session.LevelSuccess());
}

TEST_F(SessionTest, ARunEndsOnceWhateverTouchesTheBallOrTheLineAfterwards) {
    TriggerVolumeBehaviour* end = game->GetSceneInfo().LevelEndVolume();
    // Passed, then struck from behind: still a win, and nothing is prompted.
    Start();
    end->TriggerVolumeEnter.Invoke();
    // Cleared after the win, so whatever the late death or the second crossing raised would be
    // seen.
    events.clear();
    game->Player()->PlayerDied.Raise();
    end->TriggerVolumeEnter.Invoke();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(session.CurrentGameState(), GameState::Playing);
    // The end was entered twice, yet the level rose only once; counting the second entry would
    // give 3.
    EXPECT_EQ(Data().PlayerLevel(), 2);
    PresentationEvents::PanelClosed.Raise("GameOverPanel");

    // Dead, then pushed over the line: still a death, and the level does not advance.
    Start();
    game->Player()->PlayerDied.Raise();
    // Here the death comes first, so entering the end volume must neither mark success nor raise
    // the level from 2.
    end->TriggerVolumeEnter.Invoke();
    EXPECT_FALSE(session.LevelSuccess());
    EXPECT_EQ(session.CurrentGameState(), GameState::Prompting);
    EXPECT_EQ(Data().PlayerLevel(), 2);
}

} // namespace
