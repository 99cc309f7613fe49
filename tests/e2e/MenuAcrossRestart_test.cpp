#include <string>

#include "RunTest.h"
#include "platform/audio/AudioListener.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace RunTests {
namespace {

/// The main menu of the headless game used as a person would, then the game started again on the
/// same data folder.
class MenuAcrossRestartTest : public RunTest {
protected:
    static std::string TextOf(const std::string& path) {
        return Screen(path)->GetComponent<Engine::Text>()->text();
    }
    void WaitForMenu() {
        ASSERT_TRUE(StepUntil([] { return ActivePanel() == "MainMenuPanel"; }, 400));
        Step(60); // the menu's entry animation
    }
    /// Quits as closing the window does, then starts the game again.
    void Restart() {
        Engine::Loop::Instance().SendApplicationQuit();
        Step(1);
        game.Unload();
        game = App::HeadlessGame();
        RestartEngine();
        levelsGenerated = 0;
        StartUp();
        WaitForMenu();
    }
};

TEST_F(MenuAcrossRestartTest, AnUpgradeBoughtAndTheSoundAndVibrationSwitchedOffAreKeptAcrossARestart) {
    StartUp();
    WaitForMenu();
    const std::string upgrade = "MainMenuPanel/Upgrades/FireRate";
    const int price = std::stoi(TextOf(upgrade + "/PriceButton/Price"));
    const int level = Data().FireRate();
    Data().SetPlayerCoin(price);
    Step(1);
    Click(upgrade + "/PriceButton");
    EXPECT_EQ(Data().PlayerCoin(), 0);
    EXPECT_EQ(Data().FireRate(), level + 1);

    Click("MainMenuPanel/Settings/SettingsButton");
    Step(30); // the toggles slide in
    Click("MainMenuPanel/Settings/Buttons/Sound");
    Click("MainMenuPanel/Settings/Buttons/Vibration");
    ASSERT_FALSE(Data().Sound());
    ASSERT_FALSE(Data().Vibration());

    Restart();
    EXPECT_EQ(Data().PlayerCoin(), 0);
    EXPECT_EQ(Data().FireRate(), level + 1);
    EXPECT_EQ(TextOf(upgrade + "/Level"), std::to_string(level + 1));
    EXPECT_FALSE(Data().Sound());
    EXPECT_FALSE(Data().Vibration());
    EXPECT_EQ(Engine::AudioListener::volume(), 0) << "the game starts silent";
    EXPECT_TRUE(Screen("MainMenuPanel/Settings/Buttons/Sound/Icon")
                    ->GetComponent<Engine::Image>()
                    ->sprite->name()
                    .ends_with("SoundOff.png"));
}

} // namespace
} // namespace RunTests
