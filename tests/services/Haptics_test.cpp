/*
 * Checks the vibration rules and the rating prompt on simulated platform services. A test installs
 * a recording Android bridge of a chosen API level, makes requests through the static
 * VibrationController and compares the exact calls the bridge received. The player's vibration
 * setting gates requests, so the fixture turns it on after bringing up the stat store. The rating
 * tests use the same fixture but read the dialog's settings and the list of opened store pages
 * instead.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/data/PlayerData.h"
#include "core/stats/PlayerStats.h"
#include "core/stats/StatStoreTest.h"
#include "level/PlayerBehaviourBase.h"
#include "platform/core/GameObject.h"
#include "platform/net/Reachability.h"
#include "platform/services/Localization.h"
#include "platform/services/RatingDialog.h"
#include "platform/services/RecordingAndroidBridge.h"
#include "platform/services/StoreOpener.h"
#include "services/haptics/DeathVibration.h"
#include "services/haptics/VibrationController.h"
#include "services/rating/RateUsController.h"

namespace StatStoreTests {
namespace {

using Strings = std::vector<std::string>;
using Engine::RecordingAndroidBridge;
using Tovane::Services::RateUsController;
using Tovane::Services::VibrationController;
using Intensity = VibrationController::Intensity;

/// The stat store up and the vibration controller on a recording Android of the given version.
class HapticsTest : public StatStoreTest {
protected:
    void SetUp() override {
        StatStoreTest::SetUp();
        Tovane::Plugins::TovStats::PlayerStats::Initialize(Game::Scripts::PlayerData::Instance().Stats);
        Game::Scripts::PlayerData::Instance().SetVibration(true);
    }

    // The controller takes ownership of the bridge, and the reference returned is good only while
    // it keeps it. Tests therefore finish reading one device before they make the next.
    RecordingAndroidBridge& Device(int sdkVersion) {
        auto bridge =
            std::make_unique<RecordingAndroidBridge>(RecordingAndroidBridge::Device{sdkVersion, true, true});
        auto& made = *bridge;
        VibrationController::SetBridge(std::move(bridge));
        return made;
    }
};

// API 26 is the dividing line. Below it an intensity is just a duration of 50, 125 or 250; from 26
// on the same duration becomes a one-shot effect with an amplitude of 64, 127 or 191, about a
// quarter, half and three quarters of 255. Default takes neither path and uses the plain handheld
// vibration on both sides.
TEST_F(HapticsTest, TheIntensityRulesFollowThePlatformVersion) {
    struct Case {
        int sdk;
        Intensity intensity;
        const char* expected;
    };
    for (const Case& c : {Case{25, Intensity::Normal, "vibrate(125)"},
                          Case{25, Intensity::Soft, "vibrate(50)"}, Case{25, Intensity::Hard, "vibrate(250)"},
                          Case{26, Intensity::Soft, "vibrate(createOneShot(50, 64))"},
                          Case{26, Intensity::Normal, "vibrate(createOneShot(125, 127))"},
                          Case{33, Intensity::Hard, "vibrate(createOneShot(250, 191))"},
                          Case{25, Intensity::Default, "Handheld.Vibrate()"},
                          Case{33, Intensity::Default, "Handheld.Vibrate()"}}) {
        // A new device for each case keeps earlier calls out of the list that is compared.
        RecordingAndroidBridge& device = Device(c.sdk);
        VibrationController::Vibrate(c.intensity);
        EXPECT_EQ(device.vibrations(), Strings({c.expected}))
            << "API " << c.sdk << " " << ToString(c.intensity);
    }
}

TEST_F(HapticsTest, WithTheSettingOffNothingVibratesAndNothingIsLoggedButCancelStillWorks) {
    RecordingAndroidBridge& device = Device(30);
    Game::Scripts::PlayerData::Instance().SetVibration(false);
    // Drops whatever set-up has logged, so that an empty console proves the refused requests were
    // silent.
    console.Clear();
    VibrationController::Vibrate(Intensity::Hard);
    VibrationController::VibrateOneShot(40, -1);
    VibrationController::VibrateWaveform({10, 20}, -1);
    EXPECT_TRUE(device.vibrations().empty());
    EXPECT_TRUE(console.lines().empty());
    // Cancel does not look at the setting; otherwise a vibration already running could not be
    // stopped after the player turns the setting off.
    VibrationController::Cancel();
    EXPECT_EQ(device.vibrations(), Strings({"cancel()"}));
}

TEST_F(HapticsTest, EachDeathOfThePlayerPulsesOnceWithTheDefaultVibrationWhileTheSettingIsOn) {
    RecordingAndroidBridge& device = Device(30);
    Engine::GameObject* player = Engine::GameObject::Create("Player");
    auto* body = player->AddComponent<Game::Scripts::PlayerBehaviourBase>();
    // The component sits on the same object as the player's body, whose PlayerDied event it
    // answers.
    auto* pulse = player->AddComponent<Tovane::Services::DeathVibration>();
    body->PlayerDied.Raise();
    body->PlayerDied.Raise();
    Game::Scripts::PlayerData::Instance().SetVibration(false);
    // With the setting off this third death adds nothing, which is why two entries are expected
    // and not three.
    body->PlayerDied.Raise();
    EXPECT_EQ(device.vibrations(), Strings({"Handheld.Vibrate()", "Handheld.Vibrate()"}));
    // The setting is turned back on first, so that only the removed component can explain the
    // silence that follows.
    Game::Scripts::PlayerData::Instance().SetVibration(true);
    Engine::Object::DestroyImmediate(pulse);
    body->PlayerDied.Raise();
    EXPECT_EQ(device.vibrations().size(), 2u) << "gone with its component";
}

TEST_F(HapticsTest, DurationsCanBeReplacedAndOneShotsAndWaveformsUseTheEffectsFromOreoOn) {
    RecordingAndroidBridge& oreo = Device(26);
    // Only the duration is replaced: the soft effect below becomes (80, 64), keeping its amplitude
    // of 64.
    VibrationController::SetSoftDuration(80);
    EXPECT_EQ(VibrationController::GetSoftDuration(), 80);
    VibrationController::Vibrate(Intensity::Soft);
    // An amplitude of -1 asks for the default, which reaches the effect as 127.
    VibrationController::VibrateOneShot(40, -1);
    VibrationController::VibrateWaveform({10, 20, 30}, {50, 0, 200}, 1);
    EXPECT_EQ(oreo.vibrations(), Strings({"vibrate(createOneShot(80, 64))", "vibrate(createOneShot(40, 127))",
                                          "vibrate(createWaveform([10, 20, 30], [50, 0, 200], 1))"}));

    RecordingAndroidBridge& nougat = Device(25);
    // Before API 26 there are no amplitudes to pass on, so the 200 here and the {50, 60} below are
    // dropped, while the timings and the repeat index remain.
    VibrationController::VibrateOneShot(40, 200);
    VibrationController::VibrateWaveform({10, 20}, {50, 60}, 0);
    EXPECT_EQ(nougat.vibrations(), Strings({"vibrate(40)", "vibrate([10, 20], 0)"}));
    EXPECT_EQ(VibrationController::DefaultAmplitude(), -1);
    EXPECT_FALSE(VibrationController::HasAmplituideControl());
}

// An amplitude of 300 is above the limit of 255, and the waveform has two timings but one
// amplitude. Both exceptions pass through the controller unchanged, and neither request leaves a
// recorded vibration.
TEST_F(HapticsTest, AnErrorOfTheBridgeEndsTheRequestAndReachesTheCaller) {
    RecordingAndroidBridge& device = Device(30);
    EXPECT_THROW(VibrationController::VibrateOneShot(40, 300), std::invalid_argument);
    EXPECT_THROW(VibrationController::VibrateWaveform({10, 20}, {50}, -1), std::invalid_argument);
    EXPECT_TRUE(device.vibrations().empty());
}

TEST_F(HapticsTest, TheStoreAddressForThePromptEndsWithTheReviewActionOnIosOnly) {
    // Only platform value 1 adds the review query; 2 and 0 return the address as given.
    EXPECT_EQ(RateUsController::StoreUrlFor(1, "https://apps.apple.com/app/id1"),
              "https://apps.apple.com/app/id1?action=write-review");
    EXPECT_EQ(RateUsController::StoreUrlFor(2, "https://play.google.com/store/apps/details?id=a.b"),
              "https://play.google.com/store/apps/details?id=a.b");
    EXPECT_EQ(RateUsController::StoreUrlFor(0, "https://play.google.com/store/apps/details?id=a.b"),
              "https://play.google.com/store/apps/details?id=a.b");
}

TEST_F(HapticsTest, TheRatingPromptIsConfiguredOnceAndNeedsAConnectionToShow) {
    RateUsController& rateUs = RateUsController::Instance();
    rateUs.Initialize();
    // A cast to a reference throws when the prompt is of another type, so the test ends here
    // instead of reading a wrong object.
    auto& dialog = dynamic_cast<Engine::RatingDialog&>(rateUs.Prompt());
    EXPECT_TRUE(Logged("[RateUsController] : Initialize"));
    EXPECT_EQ(dialog.settings().texts.title, "Enjoying Tovane Arcade?");
    EXPECT_EQ(dialog.settings().texts.postponeButton, "NOT NOW");
    EXPECT_TRUE(dialog.settings().texts.rejectButton.empty());
    EXPECT_TRUE(dialog.settings().conditions.requireInternetConnection);
    EXPECT_TRUE(dialog.settings().useIosNativeReviewDialog);
    EXPECT_FALSE(dialog.debugMode());
    EXPECT_EQ(Engine::Localization::GlobalParameter("AppName"), "Tovane Arcade");

    // The dialog requires a connection, so a request to show it offline is dropped rather than
    // kept: it appears only after the second Show.
    Engine::Reachability::SetOverride(Engine::NetworkReachability::NotReachable);
    rateUs.Show();
    EXPECT_FALSE(dialog.IsShowing());
    Engine::Reachability::SetOverride(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    rateUs.Show();
    EXPECT_TRUE(dialog.IsShowing());
    dialog.Rate();
    EXPECT_FALSE(dialog.IsShowing());
    // The whole list is compared, so rating must open the store page once and nothing else may
    // have opened one.
    EXPECT_EQ(Engine::StoreOpener::Opened(), Strings({rateUs.GetStoreUrl()}));
}

} // namespace
} // namespace StatStoreTests
