#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/render/Texture.h"
#include "platform/services/LocalAttributionService.h"
#include "platform/services/RecordingAndroidBridge.h"
#include "platform/services/SimulatedAdMediation.h"
#include "platform/services/StandInConfig.h"
#include "platform/services/StoreOpener.h"
#include "platform/services/VideoPlayer.h"
#include "support/EngineTest.h"

namespace StandInTests {
namespace {

using Engine::Json;
using Engine::LogChannel;
using Strings = std::vector<std::string>;

class StandInTest : public TestSupport::EngineTest {
protected:
    void WriteConfig(const std::string& text) const {
        // Truncation replaces the earlier configuration, so one test can write several in turn.
        // The temporary stream closes at the end of the statement, before anything loads the file.
        std::ofstream(dataDir + "/services.json", std::ios::binary | std::ios::trunc) << text;
    }
    std::string ConfigPath() const { return dataDir + "/services.json"; }
};

TEST_F(StandInTest, AMalformedConfigurationIsALoggedErrorNamingTheFileAndTheDefaultsApply) {
    WriteConfig("{\"ads\": {\"adSeconds\": 3,");
    const Engine::SimulatedAdSettings ads =
        Engine::SimulatedAdSettings::FromConfig(Engine::StandInConfig::Load("ads"));
    EXPECT_EQ(console.On(LogChannel::Error), Strings({"Stand-in configuration " + ConfigPath() +
                                                      " is not a JSON object; using the defaults"}));
    // The text did say 3, but nothing is taken from a file that does not parse as a whole.
    EXPECT_EQ(ads.adSeconds, 5);
    ASSERT_EQ(ads.networks.size(), 1u);
    EXPECT_EQ(ads.networks[0].name, "SimNet");
}

TEST_F(StandInTest, ValuesOfTheWrongKindOrOutOfRangeAreLoggedAndReplacedByTheirDefaults) {
    WriteConfig(R"({"ads": {"adSeconds": "long", "seed": 7, "networks": [
                      {"name": "Cheap", "fillRate": 1.5, "loadLatency": 0.5, "ecpm": 40},
                      {"name": "Rich", "fillRate": 0.3, "loadLatency": 2, "ecpm": 400}, 12]},
                    "android": {"sdkVersion": 25.5, "hasVibrator": false}})");
    const auto ads = Engine::SimulatedAdSettings::FromConfig(Engine::StandInConfig::Load("ads"));
    const auto device = Engine::RecordingAndroidBridge::FromConfig(Engine::StandInConfig::Load("android"));
    const std::string file = ConfigPath() + ": ";
    // The order is part of the check: the networks are read before adSeconds, and the entry that
    // is no object is reported before the values of the others. Indexes are those in the file, so
    // networks[0] is Cheap even though it ends up second after sorting.
    EXPECT_EQ(console.On(LogChannel::Error),
              Strings({file + "ads.networks[2] must be an object; it is left out",
                       file + "ads.networks[0].fillRate is out of range (1.5); using the default",
                       file + "ads.adSeconds must be a number; using the default",
                       file + "android.sdkVersion must be a whole number; using the default"}));
    EXPECT_EQ(ads.adSeconds, 5);
    EXPECT_EQ(ads.seed, 7u);
    ASSERT_EQ(ads.networks.size(), 2u);
    EXPECT_EQ(ads.networks[0].name, "Rich") << "asked in order of falling eCPM";
    // This is Cheap, moved behind Rich because 40 is less than 400. Its rate of 1.5 was refused
    // and the default of 1 took its place.
    EXPECT_EQ(ads.networks[1].fillRate, 1);
    EXPECT_EQ(device.sdkVersion, 30);
    // A valid value beside a bad one is kept, just as the seed is above.
    EXPECT_FALSE(device.hasVibrator);
}

TEST_F(StandInTest, TheAttributionAnswerIsConfigurableAsAMapOrNone) {
    // Null is a valid setting that means no answer at all. It differs from a value of the wrong
    // type, which brings back the default answer further down.
    WriteConfig(R"({"attribution": {"delay": 0.5, "answer": null}})");
    EXPECT_FALSE(
        Engine::LocalAttributionService::Settings::FromConfig(Engine::StandInConfig::Load("attribution"))
            .answer);
    WriteConfig(R"({"attribution": {"answer": {"network": "Unity", "campaign": "c1"}}})");
    auto settings =
        Engine::LocalAttributionService::Settings::FromConfig(Engine::StandInConfig::Load("attribution"));
    ASSERT_TRUE(settings.answer);
    EXPECT_EQ((*settings.answer)["network"], "Unity");
    WriteConfig(R"({"attribution": {"answer": "Unity"}})");
    settings =
        Engine::LocalAttributionService::Settings::FromConfig(Engine::StandInConfig::Load("attribution"));
    EXPECT_EQ((*settings.answer)["network"], "Organic");
    // Only the plain string is an error; the null and the map before it were accepted silently.
    EXPECT_EQ(console.On(LogChannel::Error).size(), 1u);
}

/// Records the SDK's callbacks as text with the engine time they came at.
struct RecordingListener : Engine::AdMediationListener {
    Strings calls;
    void Note(const std::string& what) {
        calls.push_back(what + " @" +
                        std::to_string(static_cast<int>(Engine::Time::unscaledTime * 10 + 0.5)));
    }
    void OnInterstitialReady(const std::string& network, double ecpm) override {
        Note("ready " + network + " " + std::to_string(static_cast<int>(ecpm)));
    }
    void OnInterstitialFailed(const std::string& error) override { Note("failed " + error); }
    void OnInterstitialShown() override { Note("shown"); }
    void OnInterstitialDismissed() override { Note("dismissed"); }
};

TEST_F(StandInTest, LoadsAskTheNetworksInTurnOnTheEngineClockAndFillAtTheirRates) {
    Engine::SimulatedAdSettings settings;
    // The fields are name, fill rate, latency in seconds and eCPM. Never is asked first for its
    // higher eCPM and fails after 1.0 second, then Always fills after 0.5 more, which gives the 15
    // tenths expected below.
    settings.networks = {{"Never", 0, 1.0, 500}, {"Always", 1, 0.5, 100}};
    Engine::SimulatedAdMediation sdk(settings);
    RecordingListener listener;
    sdk.SetListener(&listener);
    sdk.Start({});
    sdk.LoadInterstitial();
    RunFor(2);
    EXPECT_EQ(listener.calls, Strings({"ready Always 100 @15"})) << "after both networks' latency";
    EXPECT_TRUE(sdk.IsInterstitialReady());

    Engine::SimulatedAdSettings half;
    half.networks = {{"Half", 0.5, 0.1, 100}};
    Engine::SimulatedAdMediation coin(half);
    RecordingListener results;
    coin.SetListener(&results);
    coin.Start({});
    int filled = 0;
    for (int i = 0; i < 200; ++i) {
        coin.LoadInterstitial();
        RunFor(0.2);
        filled += coin.IsInterstitialReady();
        // Uses up the ad so that the next round starts with none ready; otherwise one fill would
        // be counted again in later rounds.
        if (coin.IsInterstitialReady()) coin.ShowInterstitial(), coin.CloseAd();
    }
    // At a rate of one half, 200 loads fill about 100 times with a standard deviation near 7, so
    // the bounds lie about 3.5 deviations away on either side.
    EXPECT_GT(filled, 75);
    EXPECT_LT(filled, 125);
}

TEST_F(StandInTest, AShownAdPlaysForItsLengthOrEndsAtTheCloseButton) {
    Engine::SimulatedAdSettings settings;
    settings.networks = {{"Net", 1, 0.1, 100}};
    settings.adSeconds = 3;
    Engine::SimulatedAdMediation sdk(settings);
    RecordingListener listener;
    sdk.SetListener(&listener);
    sdk.Start({});
    // Showing with nothing loaded is reported through the failure callback and leaves the service
    // usable for the load that follows.
    sdk.ShowInterstitial();
    EXPECT_EQ(listener.calls, Strings({"failed No ad is loaded @0"}));
    sdk.LoadInterstitial();
    RunFor(0.2);
    sdk.ShowInterstitial();
    EXPECT_TRUE(sdk.IsShowingAd());
    // Just over the ad's three seconds, so it ends by itself without CloseAd().
    RunFor(3.1);
    EXPECT_FALSE(sdk.IsShowingAd());
    // The four calls are failed, ready, shown and dismissed.
    EXPECT_EQ(listener.calls.size(), 4u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // that leaves the time open.
    EXPECT_EQ(listener.calls[3].rfind("dismissed @", 0), 0u);

    sdk.Pause();
    sdk.LoadInterstitial();
    // Ten times the latency, so only the pause can hold the ad back. One frame after Resume() is
    // enough to deliver it.
    RunFor(1);
    EXPECT_FALSE(sdk.IsInterstitialReady()) << "nothing is delivered while paused";
    sdk.Resume();
    StepFrames(1);
    EXPECT_TRUE(sdk.IsInterstitialReady());
}

TEST_F(StandInTest, TheStoreOpenerOpensOnlyWebAddressesAndEncodesThem) {
    EXPECT_TRUE(Engine::StoreOpener::Open("https://play.google.com/store/apps/details?id=com.a b\"<x>"));
    EXPECT_FALSE(Engine::StoreOpener::Open("javascript:alert(1)"));
    EXPECT_FALSE(Engine::StoreOpener::Open("file:///etc/passwd"));
    // Only the accepted address is recorded. The space, the quote and the angle brackets are
    // percent-encoded, while the characters that give the address its structure stay as they are.
    EXPECT_EQ(Engine::StoreOpener::Opened(),
              Strings({"https://play.google.com/store/apps/details?id=com.a%20b%22%3Cx%3E"}));
    EXPECT_EQ(console.On(LogChannel::Error).size(), 2u);
}

TEST_F(StandInTest, TheVideoPlayerDecodesRealFramesOfThePromotionVideo) {
    Engine::VideoPlayer player;
    ASSERT_TRUE(player.Open(TOV_PROMO_VIDEO));
    Engine::Texture2D* texture = player.texture();
    ASSERT_NE(texture, nullptr);
    EXPECT_GT(texture->width(), 0);
    EXPECT_GT(player.duration(), 0.5);
    // A copy, not a reference: the comparison below needs the first frame's pixels after the
    // player has moved on.
    const std::vector<std::uint8_t> first = texture->pixels();
    ASSERT_TRUE(player.Advance(1.0));
    EXPECT_GE(player.decodedFrames(), 20) << "about a second of frames";
    EXPECT_NE(texture->pixels(), first) << "the picture moves";
    int distinct = 0;
    // Each pixel takes four bytes. The loop begins at the second one and compares red, green and
    // blue with the first pixel, leaving alpha out.
    for (std::size_t i = 4; i < first.size(); i += 4)
        distinct += first[i] != first[0] || first[i + 1] != first[1] || first[i + 2] != first[2];
    // Size divided by 4 is the number of pixels, and a further 10 asks that more than a tenth of
    // them differ from the first.
    EXPECT_GT(distinct, static_cast<int>(first.size() / 4 / 10)) << "a real picture, not one colour";

    // Goes past the end whatever the length of the video, so the player must start over to have a
    // frame to give.
    ASSERT_TRUE(player.Advance(player.duration() + 0.5));
    EXPECT_TRUE(player.IsOpen()) << "loops at the end";
}

TEST_F(StandInTest, AVideoThatCannotBeDecodedIsAnErrorNamingTheFile) {
    const std::string cut = dataDir + "/cut.mp4";
    {
        std::ifstream in(TOV_PROMO_VIDEO, std::ios::binary);
        // The first 2048 bytes keep the beginning of a genuine video but not the rest, so the file
        // exists and opens yet cannot be decoded.
        std::string head(2048, '\0');
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        std::ofstream(cut, std::ios::binary) << head;
    }
    const std::string missing = dataDir + "/missing.mp4";
    for (const std::string& file : {cut, missing}) {
        Engine::VideoPlayer player;
        EXPECT_FALSE(player.Open(file));
        EXPECT_EQ(player.texture(), nullptr);
    }
    const Strings errors = console.On(LogChannel::Error);
    ASSERT_EQ(errors.size(), 2u);
    // Only the beginning is compared for the cut file, as the reason after it comes from the
    // decoding. The absent file has a fixed reason, so that is checked too.
    EXPECT_EQ(errors[0].rfind("Video " + cut + ": ", 0), 0u);
    EXPECT_EQ(errors[1].rfind("Video " + missing + ": cannot be opened", 0), 0u);
}

} // namespace
} // namespace StandInTests
