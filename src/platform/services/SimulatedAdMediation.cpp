/*
 * Simulates loading and showing ads, with results told to a listener. A load draws its outcome at
 * once and parks it in the format's slot with a due time; the PreUpdate tick delivers it when that
 * time comes. Showing uses up a full-screen slot, opens an overlay and sets an end time, and
 * either the tick or the close button then leads to Finish. Deadlines are absolute values of
 * Time::unscaledTime, so pausing holds back the tick without moving them. Loads may be requested
 * before Start, but nothing is delivered until it has run.
 */
#include "platform/services/SimulatedAdMediation.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Loop.h"
#include "platform/core/Time.h"
#include "platform/services/StandInUi.h"
#include "platform/ui/Text.h"

namespace Engine {
namespace {

// Indexed by the Format value, so the order must match that enum.
constexpr const char* FormatNames[] = {"Banner", "Interstitial", "Rewarded Video", "Offer Wall"};
constexpr int AdScreenSortingOrder = 30000;

// Replaces rather than clamps: a fillRate of -0.5 is logged and becomes the fallback 1, not the
// nearer bound 0. Both bounds are accepted.
double Checked(const ConfigSection& section, const char* key, double fallback, double min, double max) {
    const double value = section.Number(key, fallback);
    if (value >= min && value <= max) return value;
    section.LogError(key, "is out of range (" + FormatDouble(value) + ")");
    return fallback;
}

} // namespace

SimulatedAdSettings SimulatedAdSettings::FromConfig(const ConfigSection& section) {
    SimulatedAdSettings settings;
    if (section.Has("networks")) {
        std::vector<SimulatedNetwork> networks;
        for (const ConfigSection& item : section.List("networks")) {
            SimulatedNetwork network;
            network.name = item.Text("name", "SimNet");
            network.fillRate = Checked(item, "fillRate", 1, 0, 1);
            network.loadLatency = Checked(item, "loadLatency", 1, 0, 3600);
            network.ecpm = Checked(item, "ecpm", 100, 0, 1e9);
            networks.push_back(network);
        }
        // An empty list, or one whose entries were all left out, keeps the built-in network, so
        // there is a network to ask.
        if (!networks.empty()) settings.networks = std::move(networks);
    }
    // Request walks this list from the front, so the order decides who is asked first; the stable
    // sort keeps networks of equal eCPM in file order.
    std::stable_sort(settings.networks.begin(), settings.networks.end(),
                     [](const SimulatedNetwork& a, const SimulatedNetwork& b) { return a.ecpm > b.ecpm; });
    settings.adSeconds = Checked(section, "adSeconds", 5, 0, 3600);
    settings.offerWallReward = Checked(section, "offerWallReward", 0, 0, 1e9);
    settings.seed = static_cast<std::uint32_t>(section.Integer("seed", 1));
    return settings;
}

SimulatedAdMediation::SimulatedAdMediation(SimulatedAdSettings settings)
    : _settings(std::move(settings)), _random(_settings.seed) {
    // The handler captures this, so the destructor has to remove it while the loop still exists.
    _tick = Loop::Instance().PreUpdate.Add([this] { Tick(); });
}

SimulatedAdMediation::~SimulatedAdMediation() {
    if (!Loop::Exists()) return;
    Loop::Instance().PreUpdate.Remove(_tick);
    Object::Destroy(_adScreen.get());
    Object::Destroy(_banner.get());
}

void SimulatedAdMediation::Start(const AdMediationConfig& config) {
    _config = config;
    _started = true;
}

void SimulatedAdMediation::StartTestSuite(const std::vector<std::string>& zoneIds) {
    std::string zones;
    for (const std::string& zone : zoneIds)
        zones += (zones.empty() ? "" : ", ") + zone;
    Debug::Log("Ad mediation test suite for zones: " + zones);
}

// Decides the outcome now and lets Tick reveal it later. Draws lie in [0, 1), so a fillRate of 1
// fills and 0 does not. Latencies add up: if a 1 s network declines and a 2 s network fills, the
// slot is due after 3 s; if all decline, the failure comes after the sum of all latencies. A
// request during a load is ignored, while one on a ready slot discards the loaded ad.
void SimulatedAdMediation::Request(Format format) {
    Slot& slot = SlotOf(format);
    if (slot.loading) return;
    slot = Slot{.loading = true};
    double wait = 0;
    std::uniform_real_distribution<double> chance(0, 1);
    for (const SimulatedNetwork& network : _settings.networks) {
        wait += network.loadLatency;
        if (chance(_random) < network.fillRate) {
            slot.filled = true;
            slot.network = network;
            break;
        }
    }
    slot.dueAt = Time::unscaledTime + wait;
}

// The flag is stored even when a banner load is already running, so the latest call decides
// whether that load shows itself.
void SimulatedAdMediation::LoadBanner(BannerPosition, bool autoShow) {
    _bannerWanted = autoShow;
    Request(Format::Banner);
}

void SimulatedAdMediation::Tick() {
    if (!_started || _paused || _stopped) return;
    // Covers the four Format values, which are also the indexes of _slots.
    for (int i = 0; i < 4; ++i) {
        Slot& slot = _slots[i];
        if (slot.loading && Time::unscaledTime >= slot.dueAt) Deliver(static_cast<Format>(i));
    }
    if (!_showing) return;
    const double left = _showing->endsAt - Time::unscaledTime;
    if (left <= 0) {
        Finish(true);
    } else if (_countdown) {
        // Rounded up, so 4.2 seconds left reads "5" and the text does not reach 0 before the ad
        // ends.
        _countdown->SetText(std::to_string(static_cast<int>(std::ceil(left))));
    }
}

void SimulatedAdMediation::Deliver(Format format) {
    Slot& slot = SlotOf(format);
    // Cleared before the listener is called, so a callback can request the same format again.
    slot.loading = false;
    if (!slot.filled) return Fail(format, "No fill");
    // Must precede ShowBanner, which does nothing unless the slot is ready.
    slot.ready = true;
    if (format == Format::Banner && _bannerWanted) ShowBanner();
    if (!_listener) return;
    const std::string& name = slot.network.name;
    const double ecpm = slot.network.ecpm;
    switch (format) {
    case Format::Banner:
        return _listener->OnBannerReady(name, ecpm);
    case Format::Interstitial:
        return _listener->OnInterstitialReady(name, ecpm);
    case Format::RewardedVideo:
        return _listener->OnRewardedVideoReady(name, ecpm);
    case Format::OfferWall:
        return _listener->OnOfferWallReady(name, ecpm);
    }
}

void SimulatedAdMediation::Fail(Format format, const std::string& error) {
    if (!_listener) return;
    switch (format) {
    case Format::Banner:
        return _listener->OnBannerFailed(error);
    case Format::Interstitial:
        return _listener->OnInterstitialFailed(error);
    case Format::RewardedVideo:
        return _listener->OnRewardedVideoFailed(error);
    case Format::OfferWall:
        return _listener->OnOfferWallFailed(error);
    }
}

// Leaves the slot ready, so a hidden banner can be shown again without a new load. The strip sorts
// one below the ad screen and is covered by a full-screen ad.
void SimulatedAdMediation::ShowBanner() {
    if (_banner || !IsReady(Format::Banner)) return;
    GameObject* canvas = StandInUi::Canvas("SimulatedBanner", AdScreenSortingOrder - 1);
    GameObject* strip = StandInUi::Element(canvas, "Banner", {0.5f, 0}, {0, 75}, {1080, 150});
    StandInUi::Backdrop(strip, {0.95f, 0.95f, 0.97f, 1});
    StandInUi::Label(strip, "AD  " + SlotOf(Format::Banner).network.name + "  banner", 54,
                     {0.2f, 0.2f, 0.25f, 1});
    _banner = canvas;
}

void SimulatedAdMediation::HideBanner() {
    Object::Destroy(_banner.get());
    _banner = nullptr;
}

// A refusal reaches the listener within this call, through the format's failed callback. Otherwise
// ready is cleared, so each load serves one showing.
void SimulatedAdMediation::Show(Format format) {
    if (_showing || !IsReady(format)) return Fail(format, "No ad is loaded");
    Slot& slot = SlotOf(format);
    slot.ready = false;
    _showing = Showing{format, Time::unscaledTime + _settings.adSeconds};
    OpenAdScreen(format, slot.network.name);
    if (!_listener) return;
    if (format == Format::Interstitial) _listener->OnInterstitialShown();
    if (format == Format::RewardedVideo) _listener->OnRewardedVideoShown();
}

void SimulatedAdMediation::OpenAdScreen(Format format, const std::string& network) {
    GameObject* canvas = StandInUi::Canvas("SimulatedAd", AdScreenSortingOrder);
    StandInUi::Backdrop(canvas, {0.06f, 0.07f, 0.12f, 1});
    StandInUi::Label(StandInUi::Element(canvas, "Kind", {0.5f, 0.5f}, {0, 260}, {1000, 140}),
                     FormatNames[static_cast<int>(format)], 96);
    StandInUi::Label(StandInUi::Element(canvas, "Network", {0.5f, 0.5f}, {0, 120}, {1000, 100}),
                     "from " + network, 64, {0.7f, 0.75f, 0.85f, 1});
    _countdown = StandInUi::Label(
        StandInUi::Element(canvas, "Countdown", {0.5f, 0.5f}, {0, -120}, {400, 200}),
        std::to_string(static_cast<int>(std::ceil(_settings.adSeconds))), 160, {1.0f, 0.84f, 0.04f, 1});
    StandInUi::Button(canvas, "CloseButton", "X", {1, 1}, {-110, -110}, {140, 140}, {0.3f, 0.3f, 0.35f, 1},
                      [this] { CloseAd(); });
    _adScreen = canvas;
}

// With adSeconds 5 and an ad shown at 10, closing at 12 counts as unwatched and closing at 15 as
// watched.
void SimulatedAdMediation::CloseAd() {
    if (_showing) Finish(Time::unscaledTime >= _showing->endsAt);
}

// Needs an ad on screen, as it reads _showing unchecked. The format is copied before the reset,
// and the state is cleared before the callbacks so that a listener can show another ad from them.
// A reward is reported before the dismissal.
void SimulatedAdMediation::Finish(bool watchedToEnd) {
    const Format format = _showing->format;
    _showing.reset();
    Object::Destroy(_adScreen.get());
    _adScreen = nullptr;
    if (!_listener) return;
    if (watchedToEnd && format == Format::RewardedVideo) _listener->OnRewardedVideoCompleted();
    if (watchedToEnd && format == Format::OfferWall && _settings.offerWallReward > 0)
        _listener->OnVirtualCurrencySpent(SlotOf(format).network.name, "coins", _settings.offerWallReward);
    Dismissed(format);
}

// Does not test _listener itself; Finish does so before calling.
void SimulatedAdMediation::Dismissed(Format format) {
    switch (format) {
    case Format::Interstitial:
        return _listener->OnInterstitialDismissed();
    case Format::RewardedVideo:
        return _listener->OnRewardedVideoDismissed();
    case Format::OfferWall:
        return _listener->OnOfferWallDismissed();
    case Format::Banner:
        return;
    }
}

} // namespace Engine
