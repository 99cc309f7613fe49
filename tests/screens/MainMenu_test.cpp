/*
 * Drives the main menu on the real game canvas through simulated taps and checks both the screen
 * and the player data behind it. The tests cover the shoot hint and play button, buying an upgrade
 * with exactly enough coins, and the settings dropdown with its sound and vibration toggles. Each
 * tap runs two frames, so its effects can be read right after it, while slides and counting texts
 * need extra time.
 */
#include <string>

#include "ScreenTest.h"
#include "core/data/PlayerData.h"
#include "navigation/ContentTypes.h"
#include "navigation/Nav.h"
#include "platform/audio/AudioListener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/menu/DropdownMenuElement.h"
#include "screens/presentation/BlurBehaviour.h"

using namespace Game::Scripts;
using Tovane::Navigation::Nav;
using Tovane::Navigation::PanelTransitionType;

namespace {

constexpr const char* kPanel = "Panels/MainMenuPanel";

/// The game's canvas with the main menu opened.
class MainMenuTest : public ScreenTests::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenGameCanvas(Tovane::Navigation::ContentTypes::MainMenuPanel));
    }

    // Paths are relative to the menu panel, and an empty path gives the panel itself. A missing
    // element comes back as null, which TextOf and the tests dereference without a check.
    Engine::GameObject* Find(const std::string& path) const {
        Engine::Transform* found = canvas->transform()->Find(std::string(kPanel) + "/" + path);
        return found ? found->gameObject() : nullptr;
    }
    std::string TextOf(const std::string& path) const {
        return Find(path)->GetComponent<Engine::Text>()->text();
    }
    void TapOn(const std::string& path) { Tap(canvas, std::string(kPanel) + "/" + path); }
};

TEST_F(MainMenuTest, TheShootHintWaitsForTheFrozenLevelAndAPlayTapClosesTheMenu) {
    EXPECT_TRUE(Find("")->activeInHierarchy());
    EXPECT_FALSE(Find("ShootHint")->activeSelf());
    EXPECT_TRUE(Find("Settings")->activeSelf()) << "sound is enabled: the settings dropdown shows";
    EXPECT_FALSE(Find("VibrationButton")->activeSelf());

    // Raised by hand in place of a real blur; the hint was hidden until this event.
    BlurBehaviour::PrepareBlurCompleted.Raise();
    EXPECT_TRUE(Find("ShootHint")->activeSelf());

    TapOn("PlayButton");
    EXPECT_EQ(Nav::Panel()->ActivePanelView(), nullptr);
    EXPECT_FALSE(Find("")->activeSelf());
}

TEST_F(MainMenuTest, AnUpgradeCostingTheWholeBalanceIsBoughtAndTheRowUpdates) {
    PlayerData& player = PlayerData::Instance();
    // The price is read from the label, so it has to be a plain number there: std::stoi stops at
    // the first character that does not fit, and a shortened 1.2k would be read as 1.
    const int price = std::stoi(TextOf("Upgrades/FireRate/PriceButton/Price"));
    ASSERT_GT(price, 0);
    // One coin short is the closest balance that must still be refused; the exact price is tried
    // next, so a strict comparison in the purchase check would fail the test.
    player.SetPlayerCoin(price - 1);
    StepFrames(1);
    EXPECT_FALSE(Find("Upgrades/FireRate/PriceButton")->GetComponent<Engine::Button>()->interactable);
    EXPECT_TRUE(Find("Upgrades/FireRate/Mask")->GetComponent<Engine::Image>()->enabled());
    // The tap goes through the input system to the button's centre, so it tests that the covered
    // row really blocks the press, not just that the flag is off.
    TapOn("Upgrades/FireRate/PriceButton");
    EXPECT_EQ(player.PlayerCoin(), price - 1) << "a covered row buys nothing";

    player.SetPlayerCoin(price);
    const int level = player.FireRate();
    StepFrames(1);
    EXPECT_FALSE(Find("Upgrades/FireRate/Mask")->GetComponent<Engine::Image>()->enabled());
    TapOn("Upgrades/FireRate/PriceButton");
    EXPECT_EQ(player.PlayerCoin(), 0);
    EXPECT_EQ(player.FireRate(), level + 1);
    EXPECT_EQ(TextOf("Upgrades/FireRate/Level"), std::to_string(level + 1));
    // With 0 coins left the next level cannot be paid for, so the purchase itself has to bring the
    // mask back.
    EXPECT_TRUE(Find("Upgrades/FireRate/Mask")->GetComponent<Engine::Image>()->enabled());
    // The coins change at once but the balance text counts down to them, hence the wait before it
    // is read.
    RunFor(1);
    EXPECT_EQ(TextOf("CoinBalance/Amount"), "0") << "the balance counted down to the new coins";
}

TEST_F(MainMenuTest, TheDropdownSlidesItsTogglesInAndTheSoundToggleSwitchesTheVolume) {
    auto* dropdown = Find("Settings")->GetComponent<DropdownMenuElement>();
    auto* container = Find("Settings/Buttons")->GetComponent<Engine::RectTransform>();
    auto* settingsButton = Find("Settings/SettingsButton")->GetComponent<Engine::Button>();
    // Kept as the reference for both directions: the slide ends 640 units below it, and closing
    // must return exactly here.
    const glm::vec2 closed = container->anchoredPosition;
    EXPECT_FALSE(Find("Settings/Buttons/Sound")->GetComponent<Engine::Button>()->interactable);

    TapOn("Settings/SettingsButton");
    EXPECT_TRUE(dropdown->Opened());
    EXPECT_FALSE(settingsButton->interactable) << "no second press while it moves";
    // Runs past the end of the slide, since the position is compared exactly and the toggles take
    // presses just once it is over.
    RunFor(0.55);
    EXPECT_EQ(container->anchoredPosition, closed + glm::vec2(0, -640));
    EXPECT_TRUE(settingsButton->interactable);

    TapOn("Settings/Buttons/Sound");
    EXPECT_FALSE(PlayerData::Instance().Sound());
    // The toggle has to reach the player's setting, the global listener volume and the icon
    // together.
    EXPECT_EQ(Engine::AudioListener::volume(), 0);
    EXPECT_TRUE(Find("Settings/Buttons/Sound/Icon")
                    ->GetComponent<Engine::Image>()
                    ->sprite->name()
                    .ends_with("SoundOff.png"));
    TapOn("Settings/Buttons/Vibration");
    EXPECT_FALSE(PlayerData::Instance().Vibration());

    TapOn("Settings/SettingsButton");
    // Still inside the closing slide, so the next tap must be ignored; if it were taken, the
    // dropdown would open again and Opened would be true.
    RunFor(0.2);
    TapOn("Settings/SettingsButton");
    EXPECT_FALSE(dropdown->Opened()) << "the button took no press during the slide";
    RunFor(0.5);
    EXPECT_EQ(container->anchoredPosition, closed);
}

} // namespace
