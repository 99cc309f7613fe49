#pragma once
#include <functional>
#include <string>
#include <vector>

#include "backend/TovGmHost.h"
#include "platform/core/Event.h"

namespace StatStoreTests {

/// The backend client's host as a plain record of the facts a test sets, with the events it raises
/// and the waits it releases by hand. Counts as the game: every fact is read when a request is built.
struct TestHost : Tovane::GameMaster::TovGmHost {
    using AdFormat = Tovane::GameMaster::AdFormat;
    using AdNetworkResult = Tovane::GameMaster::AdNetworkResult;
    using AdInfo = Tovane::GameMaster::AdInfo;

    std::string serverUrl;
    int gameId = 14;
    int platformId = 0;
    int environment = 1;
    std::string deviceId = "device-1";
    std::string advertisingId;
    int userAge = 3;
    std::string language = "English";
    std::string crossPromotionId, crossPromotionSource;
    std::string refSource = "Organic";
    std::string adjustId, refCampaign, refAdGroup, refCreative;
    bool adjustIdUpdated = false;
    AdInfo adInfo{1.25, "SimNet"};

    Engine::Event<bool> pauseStateChanged;
    Engine::Event<AdFormat> adStarted;
    Engine::Event<AdFormat, AdNetworkResult> adRequestResult;
    /// Waits released by the test: the game's initialization, the stat registries, the deep-link check.
    std::vector<std::function<void()>> gameInitialized, playerStatsInitialized;
    std::vector<std::function<void(bool, const std::string&)>> deeplinkChecked;
    /// Store ids handed to the store-page opener, in order.
    std::vector<std::string> openedStorePages;
    /// The overlay on screen (empty: none) and every overlay opened, in order; one at a time.
    std::string activeOverlay;
    std::vector<std::string> openedOverlays;

    std::string ServerUrl() const override { return serverUrl; }
    int GameId() const override { return gameId; }
    int PlatformId() const override { return platformId; }
    int Environment() const override { return environment; }
    std::string DeviceId() const override { return deviceId; }
    std::string AdvertisingId() const override { return advertisingId; }
    int UserAge() const override { return userAge; }
    std::string SystemLanguage() const override { return language; }
    std::string CrossPromotionId() const override { return crossPromotionId; }
    std::string CrossPromotionSource() const override { return crossPromotionSource; }
    std::string NonEmptyRefSource() const override { return refSource; }
    std::string AdjustId() const override { return adjustId; }
    std::string RefCampaign() const override { return refCampaign; }
    std::string RefAdGroup() const override { return refAdGroup; }
    std::string RefCreative() const override { return refCreative; }
    bool AdjustIdUpdated() const override { return adjustIdUpdated; }
    void SetAdjustIdUpdated(bool value) override { adjustIdUpdated = value; }
    Engine::Event<bool>& PauseStateChanged() override { return pauseStateChanged; }
    void DoAfterGameInitialized(std::function<void()> action) override {
        gameInitialized.push_back(std::move(action));
    }
    void DoAfterPlayerStatsInitialized(std::function<void()> action) override {
        playerStatsInitialized.push_back(std::move(action));
    }
    void DoAfterDeeplinkCheckCompleted(std::function<void(bool, const std::string&)> action) override {
        deeplinkChecked.push_back(std::move(action));
    }
    Engine::Event<AdFormat>& AdStarted() override { return adStarted; }
    Engine::Event<AdFormat, AdNetworkResult>& AdRequestResult() override { return adRequestResult; }
    AdInfo AdInfoOf(AdFormat) const override { return adInfo; }
    void OpenStorePage(const std::string& storeId) override { openedStorePages.push_back(storeId); }
    void OpenOverlay(const std::string& contentType) override {
        if (!activeOverlay.empty()) return;
        activeOverlay = contentType;
        openedOverlays.push_back(contentType);
    }
    std::string ActiveOverlayContentType() const override { return activeOverlay; }
    void CloseOverlay() override { activeOverlay.clear(); }

    /// Runs and forgets the waits of one list.
    template <class... Args, class List> static void Release(List& list, Args... args) {
        auto waiting = std::move(list);
        list.clear();
        for (auto& action : waiting)
            action(args...);
    }
};

} // namespace StatStoreTests
