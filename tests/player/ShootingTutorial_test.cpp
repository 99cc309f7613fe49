/*
 * Checks the tutorial that holds the ball still until the player drags, and on tutorial levels
 * stops it again when the finger lifts. The fixture loads a small game scene, runs the tutorial's
 * set-up step and opens the HUD so that input is on. Tests then start runs, drag and lift with a
 * scripted finger, and let time pass for the speed to change. The results are read from the
 * player's enabled state, the hint's visibility and the movement speed in the player data.
 */
#include <string>

#include "PlayerTest.h"
#include "core/data/GameConfig.h"
#include "core/session/GameStateEvents.h"
#include "level/GameController.h"
#include "level/GameSetUpSteps.h"
#include "level/LevelGenerationController.h"
#include "level/ObstacleIslandBehaviour.h"
#include "platform/physics/Rigidbody.h"
#include "player/PlayerBehaviour.h"
#include "player/tutorials/ShootingTutorialController.h"

namespace PlayerTests {
namespace {

using Game::Scripts::GameConfig;
using Game::Scripts::GameState;
using Game::Scripts::GameStateEvents;
using Game::Scripts::ShootingTutorialController;

/// The game root with its player, the input surface and the tutorial with its hint, set up as the
/// game controller sets the controllers up.
class ShootingTutorialTest : public PlayerTest {
protected:
    // Call this first in a test. The level and the entry hint setting are written before the scene
    // loads and the set-up step runs, so both already see them.
    void Load(int playerLevel, bool entryHint) {
        Data().SetPlayerLevel(playerLevel);
        GameConfig::Instance().EntryHintEnabled.Value = entryHint;
        Write("scenes/Tutorial.scene", R"({"objects": [
          {"name": "Game", "components": [{"type": "GameController",
            "fields": {"Player": "Player:PlayerBehaviour", "LevelGenerator": "Game/Generator"}}],
            "children": [{"name": "Generator", "components": [{"type": "LevelGenerationController"}]}]},
          {"name": "Player", "position": [0, 0.5, 0], "components": [
            {"type": "SphereCollider"}, {"type": "Rigidbody", "fields": {"useGravity": false, "constraints": 118}},
            {"type": "PlayerBehaviour", "enabled": false,
              "fields": {"_playerCollider": "Player:SphereCollider", "_rigid": "Player:Rigidbody"}}]},
          {"name": "Cam", "position": [0, 7, -10], "rotation": [20, 0, 0], "components": [{"type": "Camera"}]},
          {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [{"name": "Surface", "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
            {"type": "Image", "fields": {"color": [1, 1, 1, 0]}},
            {"type": "InputController", "fields": {"_mainCamera": "Cam:Camera"}}]}]},
          {"name": "Tutorial", "components": [{"type": "ShootingTutorialController", "fields": {"_hint": "Tutorial/Hint"}}],
            "children": [{"name": "Hint", "active": false}]}]})");
        ASSERT_NE(Engine::SceneManager::LoadScene("Tutorial"), nullptr);
        player = Engine::GameObject::Find("Player")->GetComponent<Game::Scripts::PlayerBehaviour>();
        tutorial = Engine::GameObject::Find("Tutorial")->GetComponent<ShootingTutorialController>();
        hint = tutorial->transform()->Find("Hint")->gameObject();
        // Runs the set-up step by hand for the tutorial's slot alone. It needs the loaded scene,
        // so it cannot move above LoadScene.
        Game::Scripts::GameSetUpSteps::Initialize(Game::Scripts::SetUpSlot::ShootingTutorial);
        // The input surface is off until a panel switches it on, and without this no drag would
        // reach the tutorial.
        OpenPanel("GameHudPanel");
        StepFrames(1);
    }
    /// What the session does at a start or a continue: enables the player, then announces Playing.
    void StartRun() {
        player->SetEnabled(true);
        ChangeState(GameState::Playing);
    }
    static void ChangeState(GameState to) {
        // The old state is read before Current is overwritten, and Current already holds the new
        // state when listeners are told.
        GameState from = GameStateEvents::Current;
        GameStateEvents::Current = to;
        GameStateEvents::GameStateChanged.Raise(from, to);
    }
    /// Puts the finger down and moves it beyond the drag threshold, keeping it down.
    void Drag() {
        // Pressed on the next frame and moved on the one after, so both have happened when the two
        // steps are done. The move covers 0.1 of the screen's height. The finger stays down until
        // Lift, which has to come before another Drag.
        finger().Press(Engine::ScriptTime::NextFrame(), At(0.5f, 0.4f));
        finger().Move(Engine::ScriptTime::Frame(Engine::Time::frameCount + 2), At(0.5f, 0.5f));
        StepFrames(2);
    }
    void Lift() {
        finger().Release(Engine::ScriptTime::NextFrame());
        StepFrames(1);
    }
    float Speed() { return Data().PlayerMovementSpeed(); }
    // Halted and Moving are not opposites. While the ball slows down the player is still enabled
    // and the hint still hidden, and a mismatch such as a disabled player without a hint is
    // neither. That is why tests check both.
    bool Halted() const { return !player->enabled() && hint->activeSelf(); }
    bool Moving() const { return player->enabled() && !hint->activeSelf(); }

    Game::Scripts::PlayerBehaviour* player = nullptr;
    ShootingTutorialController* tutorial = nullptr;
    Engine::GameObject* hint = nullptr;
};

// What a level and the entry hint setting should lead to. The two halts are separate because the
// entry hint can cause the first without the second.
struct Case {
    int level;
    bool entryHint;
    bool haltsAtStart;
    bool haltsOnLift;
};

class ShootingTutorialCases : public ShootingTutorialTest, public testing::WithParamInterface<Case> {};

TEST_P(ShootingTutorialCases, HaltsAtTheStartUntilTheFirstDragAndOnEveryLiftOnlyOnTheTutorialLevels) {
    const Case c = GetParam();
    Load(c.level, c.entryHint);
    StartRun();
    EXPECT_EQ(Halted(), c.haltsAtStart);
    EXPECT_EQ(Moving(), !c.haltsAtStart);

    Drag();
    // A little longer than one speed change, so the check below sees the final speed and not a
    // value on the way there.
    RunFor(ShootingTutorialController::SpeedChangeDuration + 0.05);
    EXPECT_TRUE(Moving());
    // The drag is reported every frame; the speed still reaches its target within one speed-up.
    EXPECT_FLOAT_EQ(Speed(), 10.0f);
    // The speed in the player data also has to reach the physics body, which moves along z.
    EXPECT_GT(player->GetComponent<Engine::Rigidbody>()->velocity().z, 9.0f);

    Lift();
    EXPECT_FALSE(hint->activeSelf()) << "the hint waits for the ball to stop";
    RunFor(ShootingTutorialController::SpeedChangeDuration + 0.05);
    EXPECT_EQ(Halted(), c.haltsOnLift);
    // On a level that does not halt, the lift must leave the speed untouched, so 10 is expected
    // there and not 0.
    EXPECT_FLOAT_EQ(Speed(), c.haltsOnLift ? 0.0f : 10.0f);
    EXPECT_FALSE(tutorial->IsAnimating);

    Drag();
    RunFor(ShootingTutorialController::SpeedChangeDuration + 0.05);
    EXPECT_TRUE(Moving());
    EXPECT_FLOAT_EQ(Speed(), 10.0f);
}

// Levels 1 to 3 halt at the start and on a lift, with or without the entry hint. Above them the
// entry hint adds only the halt at the start, as on levels 4 and 9, and without it level 4 never
// halts.
INSTANTIATE_TEST_SUITE_P(Levels, ShootingTutorialCases,
                         testing::Values(Case{1, false, true, true}, Case{3, false, true, true},
                                         Case{4, false, false, false}, Case{2, true, true, true},
                                         Case{4, true, true, false}, Case{9, true, true, false}),
                         [](const testing::TestParamInfo<Case>& info) {
                             // Test names must be unique within the suite, and level 4 appears
                             // twice, so the suffix keeps the two apart.
                             return "Level" + std::to_string(info.param.level) +
                                    (info.param.entryHint ? "WithEntryHint" : "");
                         });

TEST_F(ShootingTutorialTest, AContinueIsAStartToo) {
    Load(2, false);
    StartRun();
    Drag();
    RunFor(0.5);
    Lift();
    // Ends the run the way a prompt to continue does: the state changes and the player is disabled
    // by something other than the tutorial.
    ChangeState(GameState::Prompting);
    player->SetEnabled(false);
    RunFor(0.5);
    StartRun();
    EXPECT_TRUE(Halted());
    Drag();
    // Checked right after the drag with no time run, as the player is enabled and the hint hidden
    // at once, before the speed has built up.
    EXPECT_TRUE(Moving());
}

TEST_F(ShootingTutorialTest, OnTheLastStretchLiftingNoLongerHaltsUntilTheNextRun) {
    Load(1, false);
    auto* generator = Game::Scripts::GameController::Instance()->LevelGenerator();
    std::vector<Engine::GameObject*> islands;
    // Islands are added to the generator's list directly, so no level has to be generated. Their
    // order in the list is the order in which the ball enters them.
    for (int i = 0; i < 2; ++i) {
        islands.push_back(Engine::GameObject::Create("Island"));
        generator->GeneratedIslands.emplace_back(
            islands.back()->AddComponent<Game::Scripts::ObstacleIslandBehaviour>());
    }
    StartRun();
    Drag();
    RunFor(0.5);

    Game::Scripts::ObstacleIslandBehaviour::IslandVolumeEnter.Raise(generator->GeneratedIslands[0].get(),
                                                                    nullptr);
    EXPECT_FALSE(tutorial->TutorialBlocked) << "two islands still ahead";
    // Takes the passed island out of play, so only one is still active when the second is entered.
    // That is the last stretch, where the tutorial blocks itself.
    islands[0]->SetActive(false);
    Game::Scripts::ObstacleIslandBehaviour::IslandVolumeEnter.Raise(generator->GeneratedIslands[1].get(),
                                                                    nullptr);
    EXPECT_TRUE(tutorial->TutorialBlocked);
    Lift();
    RunFor(0.5);
    EXPECT_TRUE(Moving());
    EXPECT_FLOAT_EQ(Speed(), 10.0f);

    // A new run clears the block even though the islands have not changed, and level 1 halts at
    // its start again.
    StartRun();
    EXPECT_FALSE(tutorial->TutorialBlocked);
    EXPECT_TRUE(Halted());
}

TEST_F(ShootingTutorialTest, ALiftAndAQuickDragAgainKeepTheBallGoing) {
    Load(1, false);
    StartRun();
    Drag();
    RunFor(0.5);
    Lift();
    // Short enough for the slow-down to be still under way when the finger comes back. The half
    // second after the drag gives a slow-down that was not cancelled time to finish and halt the
    // ball.
    RunFor(0.1);
    Drag();
    RunFor(0.5);
    EXPECT_TRUE(Moving()) << "the cut-short slow-down does not halt a dragging finger";
    EXPECT_FLOAT_EQ(Speed(), 10.0f);
}

TEST_F(ShootingTutorialTest, TheFirstRunAfterTheTutorialLevelsTellsItsListenersAndGoesAtFullSpeed) {
    Load(3, false);
    StartRun();
    Drag();
    RunFor(0.5);
    Lift();
    RunFor(0.1);
    // The run ends in the middle of the slow-down, which still has to carry on down to 0.
    ChangeState(GameState::Prompting);
    RunFor(0.5);
    // The rest of the test means something only if the speed is really 0 here. Otherwise the 10 at
    // the end could simply be left over from the last run.
    ASSERT_FLOAT_EQ(Speed(), 0.0f);

    Data().SetPlayerLevel(4);
    std::vector<bool> told;
    // Registered after the level has changed and before the run starts, since it is the start that
    // reports the completion.
    tutorial->TutorialCompleteEvent().Await([&](bool complete) { told.push_back(complete); });
    StartRun();
    // Comparing the whole list checks that the listener was told exactly once as well as what it
    // was told. No frame is stepped after StartRun, so the report and the full speed both have to
    // come from the state change itself.
    EXPECT_EQ(told, std::vector<bool>{true});
    EXPECT_TRUE(Moving());
    EXPECT_FLOAT_EQ(Speed(), 10.0f);
}

} // namespace
} // namespace PlayerTests
