/*
 * Plays the two tutorials: the halt on the first levels, where the ball waits for a drag, and the
 * hand in the menu that leads the player to buy an upgrade. The fixture switches tutorials on and
 * can relaunch the engine, either on the saved files or on a fresh folder, to check what survives
 * a restart. Start level and coins are set before StartUp, since the game takes its tutorial
 * decisions from them. Tutorial elements are found under the tutorial object, and the price button
 * moves between there and its menu row.
 */
#include <filesystem>

#include "RunTest.h"
#include "core/stats/PlayerStats.h"
#include "core/upgrades/UpgradeData.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PlayerPrefs.h"
#include "player/tutorials/ShootingTutorialController.h"
#include "player/tutorials/TutorialBehaviour.h"

namespace RunTests {
namespace {

using Game::Scripts::GameState;
using Game::Scripts::UpgradeData;

// Valid while the button is in its row. During the tutorial it sits under the tutorial object, and
// this path finds nothing.
constexpr const char* kPriceButton = "MainMenuPanel/Upgrades/FirePower/PriceButton";

class TutorialsTest : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        tutorials = true;
    }
    /// A new engine on the data folder's files as the last one left them, or on a fresh folder.
    void Relaunch(bool keepData) {
        // As on quitting: the stats kept in memory are written, then the file at the frame's end.
        Tovane::Plugins::TovStats::PlayerStats::OnAppQuit();
        StepFrames(1);
        // The game is unloaded after the final frame has written its files and before the engine
        // goes down.
        game.Unload();
        const std::string saved = dataDir + "-saved";
        // Set aside in a neighbouring folder, because the new engine begins with a fresh data
        // folder. The path is worked out beforehand and so doesn't depend on what SetUp does to
        // dataDir.
        if (keepData) std::filesystem::copy(dataDir, saved, std::filesystem::copy_options::recursive);
        EngineTest::TearDown();
        EngineTest::SetUp();
        if (keepData) {
            // Overwriting is needed where the new engine has already created a file of the same
            // name, as the copy would otherwise fail on it.
            std::filesystem::copy(saved, dataDir,
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::overwrite_existing);
            std::filesystem::remove_all(saved);
        }
        game = App::HeadlessGame{};
        // Cleared so that waits on builds and states count from the new launch and aren't met by
        // the previous one.
        levelsGenerated = 0;
        states.clear();
    }

    static Engine::GameObject* Tutorial(const char* path) {
        auto* tutorials = Engine::Scene::FindObjectOfType<Game::Scripts::TutorialBehaviour>();
        // The result is null when there is no tutorial object or nothing at the path. HintShown
        // uses it unchecked and so needs a loaded level with its hint.
        Engine::Transform* found = tutorials ? tutorials->transform()->Find(path) : nullptr;
        return found ? found->gameObject() : nullptr;
    }
    static bool HintShown() { return Tutorial("Hint")->activeInHierarchy(); }
    float BallZ() const { return Player()->transform()->position().z; }
    /// Whether the ball stood still over the next second of play.
    bool StandsStill() {
        // Compares for exact equality, since a halted ball isn't moved at all. The call itself
        // runs 50 frames, so game time has passed for the steps after it.
        const float before = BallZ();
        Step(50);
        return BallZ() == before && !Player()->enabled();
    }
    /// Waits for the menu with the level behind it.
    void WaitForMenu() {
        // The panel alone isn't enough: the shoot hint must be visible too before the menu counts
        // as ready.
        ASSERT_TRUE(StepUntil(
            [] {
                return ActivePanel() == "MainMenuPanel" &&
                       Screen("MainMenuPanel/ShootHint")->activeInHierarchy();
            },
            400));
    }
    void TapAt(Engine::GameObject* element) {
        // Taps the element where it is on the screen, which also works for the lifted button that
        // has left its menu path.
        finger().Tap(Engine::ScriptTime::NextFrame(),
                     element->GetComponent<Engine::RectTransform>()->screenRect().center());
        Step(2);
    }
    static int Price(int level) {
        return UpgradeData::PriceAt(level, Game::Scripts::GameConfig::Instance().UpgradePriceMultiplier);
    }
};

TEST_F(TutorialsTest, OnTheFirstLevelTheBallWaitsUnderTheHintForADragAndStopsAgainWhenTheFingerLifts) {
    StartUp();
    TapToPlay();
    Step(1);
    EXPECT_TRUE(HintShown());
    EXPECT_TRUE(StandsStill());

    finger().Press(Engine::ScriptTime::NextFrame(), At(0.5f, 0.35f));
    EXPECT_TRUE(StandsStill()) << "a press alone is no drag";
    EXPECT_TRUE(HintShown());

    // The finger moves up by a tenth of the screen while still down, and this is what counts as a
    // drag.
    finger().Move(Engine::ScriptTime::NextFrame(), At(0.5f, 0.45f));
    Step(2);
    EXPECT_FALSE(HintShown());
    EXPECT_TRUE(Player()->enabled());
    // Twenty frames are 0.4 s, enough for the 0.3 s the ball needs to reach full speed. The same
    // margin is used for slowing down.
    Step(20);
    EXPECT_FLOAT_EQ(Data().PlayerMovementSpeed(), 10.0f) << "up to speed in 0.3 s";
    const float rolled = BallZ();
    Step(10);
    EXPECT_GT(BallZ(), rolled);

    finger().Release(Engine::ScriptTime::NextFrame());
    Step(20);
    EXPECT_EQ(Data().PlayerMovementSpeed(), 0.0f) << "slowed to a stop in 0.3 s";
    EXPECT_TRUE(HintShown());
    EXPECT_TRUE(StandsStill());
    // The halt is part of the run: a stopped ball is neither dead nor back in the menu.
    EXPECT_EQ(Session().CurrentGameState(), GameState::Playing);
}

TEST_F(TutorialsTest, TheHaltLastsTheTutorialLevelsAndTheAutoplayPlayerDragsThroughThem) {
    struct Case {
        int level;
        bool halted;
    };
    // Levels 3 and 4 are the two sides of the limit. The same press without a drag leaves the ball
    // waiting on 3 and rolling on 4.
    for (const Case& c : {Case{3, true}, Case{4, false}}) {
        SCOPED_TRACE(c.level);
        Relaunch(false);
        startLevel = c.level;
        StartUp();
        TapToPlay();
        finger().Press(Engine::ScriptTime::NextFrame(), At(0.5f, 0.35f));
        Step(2);
        EXPECT_EQ(HintShown(), c.halted);
        EXPECT_EQ(StandsStill(), c.halted);
        finger().Release(Engine::ScriptTime::NextFrame());
        Step(2);
    }
    // The autoplay player starts every halted run with a drag and wins the tutorial levels.
    startLevel = 1;
    Relaunch(false);
    StartUp();
    App::AutoplayPlayer bot(game, 1.0f, 1);
    // 12000 frames are 240 s, twice what three runs under the 40 s limit below can take together.
    for (int frame = 0; frame < 12000 && bot.Reports().size() < 3; ++frame) {
        bot.BeforeFrame();
        Step(1);
    }
    ASSERT_EQ(bot.Reports().size(), 3u);
    for (const App::RunReport& run : bot.Reports()) {
        SCOPED_TRACE(run.Line());
        EXPECT_TRUE(run.won);
        EXPECT_LT(run.seconds, 40.0);
    }
}

TEST_F(TutorialsTest, TheHandPointsAtTheUpgradeUntilItIsBoughtAsFarAsTheCoinsGoThenNeverAgain) {
    // Coins for two levels of fire power and half of the third.
    Engine::PlayerPrefs::SetInt("PlayerCoin", Price(1) + Price(2) + Price(3) / 2);
    StartUp();
    WaitForMenu();
    Engine::GameObject* button = Tutorial("Lifted/PriceButton");
    ASSERT_NE(button, nullptr) << "lifted above the dimming";
    EXPECT_EQ(Screen(kPriceButton), nullptr);
    // Taken while the button is lifted, for the later check that it returns to exactly the same
    // place.
    const glm::vec2 place = button->GetComponent<Engine::RectTransform>()->screenRect().center();
    EXPECT_TRUE(Tutorial("Hand")->activeInHierarchy());
    EXPECT_TRUE(Tutorial("Blacken")->activeInHierarchy());
    for (const char* dimmed : {"MainMenuPanel/Upgrades/FireRate", "MainMenuPanel/Upgrades/CoinIncome",
                               "MainMenuPanel/Settings/SettingsButton"})
        EXPECT_FALSE(Screen(dimmed)->activeInHierarchy()) << dimmed;

    Click("MainMenuPanel/PlayButton");
    Step(5);
    EXPECT_EQ(Session().CurrentGameState(), GameState::Idle) << "play lies under the dimming";

    TapAt(button);
    EXPECT_EQ(Data().PlayerCoin(), Price(2) + Price(3) / 2);
    EXPECT_TRUE(Tutorial("Hand")->activeInHierarchy()) << "the next level is still affordable";
    TapAt(button);
    EXPECT_EQ(Data().PlayerCoin(), Price(3) / 2);
    EXPECT_FALSE(Tutorial("Hand")->activeInHierarchy());
    EXPECT_FALSE(Tutorial("Blacken")->activeInHierarchy());
    EXPECT_EQ(Screen(kPriceButton), button) << "back in its row";
    EXPECT_EQ(button->GetComponent<Engine::RectTransform>()->screenRect().center(), place)
        << "where it stood while lifted";
    EXPECT_TRUE(Screen("MainMenuPanel/Settings/SettingsButton")->activeInHierarchy());
    EXPECT_TRUE(Data().TutorialCompleted());
    TapToPlay();

    // After a restart with coins to spare the menu is free at once.
    Relaunch(true);
    // Set after the relaunch, which replaces the files, and before the start-up. The coins would
    // pay for another level, so it is the saved completion that keeps the hand away.
    Engine::PlayerPrefs::SetInt("PlayerCoin", Price(3) * 4);
    StartUp();
    WaitForMenu();
    EXPECT_FALSE(Tutorial("Hand")->activeInHierarchy());
    EXPECT_NE(Screen(kPriceButton), nullptr);
    TapToPlay();
}

TEST_F(TutorialsTest, CoinsJustEnoughForOneLevelDoNotStartTheUpgradeTutorial) {
    // One level can be bought with nothing left over. The tutorial stays away without being marked
    // as completed, so it can still come once there are more coins.
    Engine::PlayerPrefs::SetInt("PlayerCoin", Price(1));
    StartUp();
    WaitForMenu();
    EXPECT_FALSE(Tutorial("Hand")->activeInHierarchy());
    EXPECT_FALSE(Data().TutorialCompleted());
    TapToPlay();
}

} // namespace
} // namespace RunTests
