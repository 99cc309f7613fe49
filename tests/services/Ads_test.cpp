/*
 * Drives the ad queue, the ad controller and a controllable ad SDK through whole scenarios and
 * checks the events, console lines and stored values that come out. The tests build the ads with
 * MakeAds, let the remote settings take effect with SettleSettings, then move on with Run in
 * seconds or Step in frames. A request enters through StartAd and its outcome lands in adEvents,
 * where order counts as much as content. TovAd, TovPlayerData and the preferences hold static
 * state, so other start values are set before the request that depends on them.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/data/TovPlayerData.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/services/RatingDialog.h"
#include "services/AdsTest.h"
#include "services/rating/RateUsController.h"

namespace StatStoreTests {
namespace {

using Strings = std::vector<std::string>;
using Tovane::Data::TovPlayerData;

/// Index of the first console line holding the text; -1 when none does.
int LineOf(const TestSupport::ConsoleCapture& console, const std::string& text, int from = 0) {
    const auto& lines = console.lines();
    for (int i = from; i < static_cast<int>(lines.size()); ++i)
        if (lines[i].text.find(text) != std::string::npos) return i;
    return -1;
}

// The events give the order in which loads end; the console lines add when each load began, which
// is what shows that the next format starts only after the one before it reported ready.
TEST_F(AdsTest, TheQueueLoadsOneFormatAtATimeInItsOrderAndRefillsAfterAShow) {
    MakeAds();
    SettleSettings();
    int mostLoading = 0;
    for (int frame = 0; frame < 500; ++frame) {
        Step();
        mostLoading = std::max(mostLoading, TovAd::IsCachingInProgress() ? 1 : 0);
    }
    EXPECT_EQ(adEvents,
              Strings({"loaded RewardedVideo Fill", "loaded Interstitial Fill", "loaded Banner Fill"}));
    const int rewarded = LineOf(console, "[TovAd] : Caching rewarded video!");
    const int rewardedReady = LineOf(console, "[TovAd] [OnVideoReady]: Network Name: NetA eCPM: 2.5");
    const int interstitial = LineOf(console, "[TovAd] : Caching intersitial!");
    const int interstitialReady =
        LineOf(console, "[TovAd] [OnInterstitialReady]: Network Name: NetA eCPM: 2.5");
    const int banner = LineOf(console, "[TovAd] : Caching Banner!");
    // A missing line gives -1, which is below every found index, so the next comparison would pass
    // without it. Once this index is 0 or more, the chain up to the interstitial's start proves
    // that those lines exist too.
    ASSERT_GE(rewarded, 0);
    EXPECT_LT(rewarded, rewardedReady) << "the interstitial waits for the rewarded load";
    EXPECT_LT(rewardedReady, interstitial);
    EXPECT_LT(interstitialReady, banner);
    EXPECT_EQ(TovAd::AdInfoDictionary[AdFormat::RewardedVideo].adNetwork, "NetA");
    EXPECT_DOUBLE_EQ(TovAd::AdInfoDictionary[AdFormat::RewardedVideo].ecpm, 2.5);

    adEvents.clear();
    controller->StartAd(AdFormat::RewardedVideo, "Continue");
    EXPECT_TRUE(sdk->IsShowingAd());
    Run(5.1);
    // Time for the load that follows the show. No interstitial or banner was used up, so the
    // rewarded video is the only format loaded again.
    Run(4);
    EXPECT_EQ(adEvents, Strings({"started RewardedVideo", "rewarded Continue Watched NetA",
                                 "finished RewardedVideo Watched", "loaded RewardedVideo Fill"}));
    EXPECT_TRUE(ad->IsRewardedVideoReady()) << "refilled after the show";
}

struct RewardedCase {
    const char* name;
    double loadLatency;
    double fillRate;
    /// Seconds from the ad object's creation to the request; then how the player closes the ad.
    double requestAt;
    bool closeEarly;
    Strings expected;
};

class RewardedPaths : public AdsTest, public ::testing::WithParamInterface<RewardedCase> {};

TEST_P(RewardedPaths, EndWithTheirExactResults) {
    const RewardedCase& c = GetParam();
    // The network takes its fill rate before its latency, the reverse of the order in
    // RewardedCase. Both are doubles, so a swap would still compile.
    MakeAds({{"NetA", c.fillRate, c.loadLatency, 100}});
    SettleSettings();
    Run(c.requestAt);
    adEvents.clear();
    controller->StartAd(AdFormat::RewardedVideo, "DoubleReward");
    if (c.closeEarly) {
        Run(1);
        sdk->CloseAd();
    }
    // Long enough for the 5 s wait to run out or the video to play, and for the next load where a
    // case expects one. A new 20 s load cannot end in this time, so the timed-out case lists no
    // second load.
    Run(12);
    // The same queue also loads interstitials and banners, whose events can fall between those of
    // the video. rfind with position 0 matches only at the start of the text.
    const auto rewardedAndFinished = [&] {
        Strings kept;
        for (const std::string& e : adEvents)
            if (e.rfind("loaded Interstitial", 0) != 0 && e.rfind("loaded Banner", 0) != 0) kept.push_back(e);
        return kept;
    }();
    EXPECT_EQ(rewardedAndFinished, c.expected);
}

// Each name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores. A video closed early still raises the rewarded event; only the result Aborted in it
// tells that no reward is due.
INSTANTIATE_TEST_SUITE_P(
    Ads, RewardedPaths,
    ::testing::Values(RewardedCase{"WatchedToTheEndPays",
                                   1,
                                   1,
                                   3,
                                   false,
                                   {"started RewardedVideo", "rewarded DoubleReward Watched NetA",
                                    "finished RewardedVideo Watched", "loaded RewardedVideo Fill"}},
                      RewardedCase{"ClosedEarlyDoesNotPay",
                                   1,
                                   1,
                                   3,
                                   true,
                                   {"started RewardedVideo", "rewarded DoubleReward Aborted NetA",
                                    "finished RewardedVideo Aborted", "loaded RewardedVideo Fill"}},
                      // Asked for 1 s into a 4 s load: the overlay waits, the video shows once it has closed.
                      RewardedCase{"StillLoadingIsShownAfterTheOverlayCloses",
                                   4,
                                   1,
                                   1,
                                   false,
                                   {"overlay open LoadingOverlay", "loaded RewardedVideo Fill",
                                    "overlay close LoadingOverlay", "started RewardedVideo",
                                    "rewarded DoubleReward Watched NetA", "finished RewardedVideo Watched"}},
                      // A 20 s load is not there after 5 s: the wait times out.
                      RewardedCase{"NotLoadedInTimeIsNotAvailable",
                                   20,
                                   1,
                                   1,
                                   false,
                                   {"overlay open LoadingOverlay", "loaded RewardedVideo Fail",
                                    "overlay close LoadingOverlay", "finished RewardedVideo NotAvailable"}},
                      // A 3 s load that fails while the overlay waits: the requester hears at once; the
                      // load queued again fails too.
                      RewardedCase{"FailedWhileLoadingIsNotAvailable",
                                   3,
                                   0,
                                   1,
                                   false,
                                   {"overlay open LoadingOverlay", "loaded RewardedVideo Fail",
                                    "overlay close LoadingOverlay", "finished RewardedVideo NotAvailable",
                                    "loaded RewardedVideo Fail"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsTest, ATimedOutWaitLogsItsErrorAndTheLoadIsQueuedAgain) {
    MakeAds({{"NetA", 1, 20, 100}});
    SettleSettings();
    Run(1);
    controller->StartAd(AdFormat::RewardedVideo, "Continue");
    Run(5.1);
    EXPECT_TRUE(Logged("[TovAd] [OnVideoFail]: Error: Timeout with 5seconds"));
    EXPECT_FALSE(ad->IsRewardedVideoWatchable() && ad->IsRewardedVideoReady());
}

// Counted from the settled settings, the first request comes at 1 s and would time out at 6 s, but
// its 2 s load arrives and the video is closed at 2.5 s. The second request comes at 4 s and times
// out at 9 s. At 8 s only its overlay has opened; at 9.5 s it is over. A time-out left over from
// the first wait would end the second at 6 s, 3 s early.
TEST_F(AdsTest, AnEarlierWaitsTimeOutLeavesALaterWaitItsFullTime) {
    MakeAds({{"NetA", 1, 2, 100}});
    ad->IsInterstitialActive = ad->IsBannerActive = false; // a shown video is loaded again at once
    SettleSettings();
    Run(1);
    controller->StartAd(AdFormat::RewardedVideo, "Continue"); // the first wait, timing out 5 s on
    Run(1.5);
    ASSERT_TRUE(sdk->IsShowingAd());
    sdk->CloseAd();
    Run(1.5);
    // The pause has to catch a load under way. Begun after the close at 2.5 s, this one would
    // otherwise be done at about 4.5 s and end the second wait with a video.
    ASSERT_TRUE(TovAd::IsCachingInProgress());
    sdk->Pause(); // this load never comes back
    adEvents.clear();
    controller->StartAd(AdFormat::RewardedVideo, "Continue"); // the second wait
    Run(4);
    EXPECT_EQ(adEvents, Strings({"overlay open LoadingOverlay"})) << "past the first wait's time-out";
    Run(1.5);
    EXPECT_EQ(EventsStartingWith("finished"), Strings({"finished RewardedVideo NotAvailable"}));
}

// The error is counted twice, once for the queue's own attempt and once for the direct call; more
// would mean that the queue keeps trying the disabled format. The interstitial's load shows that
// the queue moves on past it.
TEST_F(AdsTest, WithTheRewardsSwitchOffTheRewardedVideoIsNeverLoadedAndEachAttemptLogsTheError) {
    Engine::PlayerPrefs::SetInt("TovAdRewards", 0);
    MakeAds();
    SettleSettings();
    Run(10);
    ad->CacheRewardedVideo();
    EXPECT_EQ(Occurrences("[TovAd] : ------------TovAdRewards disabled------------"), 2);
    EXPECT_TRUE(EventsStartingWith("loaded RewardedVideo").empty());
    EXPECT_EQ(EventsStartingWith("loaded Interstitial"), Strings({"loaded Interstitial Fill"}));
}

TEST_F(AdsTest, NoAdLoadsWhileLiveTuneIsMeasuring) {
    Tovane::GameMaster::TovGm::LiveTune()->IsTuningCompleted = false;
    MakeAds();
    SettleSettings();
    Run(30);
    EXPECT_TRUE(adEvents.empty());
    EXPECT_FALSE(TovAd::IsCachingInProgress());
    ad->CacheBanner(false);
    EXPECT_FALSE(Logged("Caching Banner!")) << "a direct banner load waits for live tune too";

    // The flag is all the test changes, so the queue must notice it unaided and then run through
    // its usual order.
    Tovane::GameMaster::TovGm::LiveTune()->IsTuningCompleted = true;
    Run(10);
    EXPECT_EQ(adEvents,
              Strings({"loaded RewardedVideo Fill", "loaded Interstitial Fill", "loaded Banner Fill"}));
}

struct PacingCase {
    const char* name;
    bool firstSession;
    const char* settings;
    /// A request refusedAt seconds after the settings settled is refused with this wait (whole seconds,
    /// cut); one at allowedAt shows an ad.
    int refusedAt;
    int refusedWait;
    int allowedAt;
};

class InterstitialPacing : public AdsTest, public ::testing::WithParamInterface<PacingCase> {};

TEST_P(InterstitialPacing, RefusesInsideTheCooldownFromTheRemoteSettingsAndShowsAfterIt) {
    const PacingCase& c = GetParam();
    TovPlayerData::IsFirstSession = c.firstSession;
    MakeAds();
    SettleSettings(c.settings);
    Run(c.refusedAt);
    EXPECT_FALSE(controller->StartAd(AdFormat::Interstitial, ""));
    EXPECT_EQ(EventsStartingWith("interstitial refused"), Strings({"interstitial refused"}));
    EXPECT_TRUE(
        Logged("Interstitial can't be watched now. Wait " + std::to_string(c.refusedWait) + " seconds."))
        << c.name;
    // A request refused by the cooldown leaves the count alone, unlike one that the rating prompt
    // takes.
    EXPECT_EQ(TovPlayerData::TotalInterstitialCount(), 0);

    Run(c.allowedAt - c.refusedAt);
    adEvents.clear();
    EXPECT_TRUE(controller->StartAd(AdFormat::Interstitial, ""));
    EXPECT_FALSE(sdk->IsShowingAd()) << "shown one fixed step later";
    Step(2);
    EXPECT_TRUE(sdk->IsShowingAd());
    Run(5.1);
    EXPECT_EQ(EventsStartingWith("finished"), Strings({"finished Interstitial Watched"}));
    EXPECT_EQ(TovPlayerData::TotalInterstitialCount(), 1);
}

// The waits fit cooldowns of 20, 40 and 120 s. After 9 s of the default a little under 11 s are
// left, which is cut to 10; after 30 s of 40 it is cut to 9, and after 100 s of 120 to 19. Each
// allowed request comes 1 s past the cooldown's end.
INSTANTIATE_TEST_SUITE_P(Ads, InterstitialPacing,
                         ::testing::Values(PacingCase{"DefaultCooldown", false, "{}", 9, 10, 21},
                                           PacingCase{"RemoteCooldown", false,
                                                      R"({"interstitialCooldown": "40"})", 30, 9, 41},
                                           PacingCase{"FirstSession", true, "{}", 100, 19, 121}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsTest, AWatchedInterstitialSetsTheNextTimeToNowPlusTheCooldownAndItIsStored) {
    MakeAds();
    SettleSettings();
    Run(21);
    ASSERT_TRUE(controller->StartAd(AdFormat::Interstitial, ""));
    Step(2);
    Run(5.1);
    // Read a moment after the ad ended, so the stored time lies a little less than 20 s ahead: by
    // that moment and by the fraction lost in the cut. The tolerance of 1 s covers both.
    const Engine::DateTime watchedAt = AdController::UtcNow();
    Run(10);
    EXPECT_FALSE(controller->StartAd(AdFormat::Interstitial, ""));
    // 10 s after the end of the ad, with the stored time cut to the second: 9 whole seconds are left.
    EXPECT_TRUE(Logged("Interstitial can't be watched now. Wait 9 seconds."));
    Engine::DateTime stored;
    ASSERT_TRUE(Engine::DateTime::TryParse(
        Engine::PlayerPrefs::GetString("NextTimeInterstitialWillBeWatched"), stored));
    EXPECT_NEAR((stored - watchedAt).TotalSeconds(), 20, 1);
}

// The count starts at 4, so the first request is the fifth. The prompt takes it: StartAd returns
// false and the refusal is raised, yet the count moves to 5. The next request makes it 6 and shows
// an ad without a new wait, so the prompt starts no cooldown.
TEST_F(AdsTest, TheFifthInterstitialOpportunityShowsTheRatingPromptInsteadAndTheSixthAnAd) {
    TovPlayerData::SetTotalInterstitialCount(4);
    Tovane::Services::RateUsController::Instance().Initialize();
    MakeAds();
    SettleSettings();
    // Waits out the cooldown, so that the refusal can only come from the prompt.
    Run(21);
    EXPECT_FALSE(controller->StartAd(AdFormat::Interstitial, ""));
    EXPECT_TRUE(Logged("[AdController] [StartAd]: Show RateUs"));
    EXPECT_EQ(EventsStartingWith("interstitial refused"), Strings({"interstitial refused"}));
    auto& dialog =
        dynamic_cast<Engine::RatingDialog&>(Tovane::Services::RateUsController::Instance().Prompt());
    EXPECT_TRUE(dialog.IsShowing());
    Step(2);
    EXPECT_FALSE(sdk->IsShowingAd());

    dialog.Postpone();
    EXPECT_TRUE(controller->StartAd(AdFormat::Interstitial, ""));
    Step(2);
    EXPECT_TRUE(sdk->IsShowingAd());
    EXPECT_EQ(TovPlayerData::TotalInterstitialCount(), 6);
}

TEST_F(AdsTest, TheBannerWaitsForItsLoadHidesForACrossPromotionAndComesBackOnlyIfItWasWanted) {
    MakeAds();
    SettleSettings();
    // Asked for before a banner has loaded, so the request is kept in WaitForBannerReady until the
    // ready callback carries it out and clears the flag.
    controller->StartAd(AdFormat::Banner, "");
    EXPECT_TRUE(TovAd::WaitForBannerReady);
    Run(10);
    EXPECT_TRUE(TovAd::IsBannerVisible()) << "shown by its ready callback";
    EXPECT_FALSE(TovAd::WaitForBannerReady);
    EXPECT_TRUE(sdk->IsBannerShown());

    auto& visibility = Tovane::GameMaster::TovGmCrossPromotion::CrossPromotionVisibilityChanged;
    visibility.Raise(true);
    EXPECT_FALSE(sdk->IsBannerShown());
    visibility.Raise(false);
    EXPECT_TRUE(TovAd::IsBannerVisible());

    visibility.Raise(true);
    controller->StartAd(AdFormat::Banner, "");
    EXPECT_FALSE(TovAd::IsBannerVisible()) << "kept hidden while the promotion shows";
    visibility.Raise(false);

    // The promotion opens and closes just as in the first round, so the only difference is that
    // the banner was switched off beforehand, and that decides that it stays hidden.
    controller->ToggleBannerVisibility(false);
    visibility.Raise(true);
    visibility.Raise(false);
    EXPECT_FALSE(TovAd::IsBannerVisible()) << "not wanted when the promotion opened";
}

} // namespace
} // namespace StatStoreTests
