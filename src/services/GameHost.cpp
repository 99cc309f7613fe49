/*
 * Answers the host interface by forwarding to the game's own settings, player data, events, ads
 * and navigation. Values are read anew at each call, so later changes show up in the next one. The
 * event getters hand out references to the shared events themselves, so subscribers hear what the
 * game raises. Only the wait for game initialization depends on the controller given at
 * construction.
 */
#include "services/GameHost.h"

#include <map>

#include "core/data/AppSettings.h"
#include "core/data/GameConfig.h"
#include "core/data/TovGmPlayerStats.h"
#include "core/data/TovPlayerData.h"
#include "navigation/Nav.h"
#include "navigation/OverlayManager.h"
#include "platform/services/StoreOpener.h"
#include "platform/system/SystemLanguage.h"
#include "services/GameBaseController.h"
#include "services/ads/TovAd.h"
#include "services/attribution/DeeplinkController.h"

namespace Tovane::Services {
namespace {

using Data::TovPlayerData;

} // namespace

// The controller is kept as a plain pointer, so it must outlive the calls to
// DoAfterGameInitialized.
GameHost::GameHost(GameBaseController* startUp) : _startUp(startUp) {}

// A URL made only of slashes counts as no backend, since BackendUrl trims it to nothing.
bool GameHost::HasBackend() {
    return !BackendUrl().empty();
}

std::string GameHost::BackendUrl() {
    std::string url = Data::TovGameConfig::TovReportingServerUrl();
    // Trailing slashes go one by one: "server/api//" becomes "server/api". The empty check comes
    // first because back() on an empty string is undefined.
    while (!url.empty() && url.back() == '/')
        url.pop_back();
    return url;
}

std::string GameHost::LanguageName(const std::string& code) {
    static const std::map<std::string, std::string> names{
        {"ar", "Arabic"},     {"de", "German"},   {"en", "English"}, {"es", "Spanish"}, {"fr", "French"},
        {"it", "Italian"},    {"ja", "Japanese"}, {"ko", "Korean"},  {"nl", "Dutch"},   {"pl", "Polish"},
        {"pt", "Portuguese"}, {"ru", "Russian"},  {"tr", "Turkish"}, {"zh", "Chinese"},
    };
    // No code at all counts as English, whereas a code outside the table gives "Unknown". The
    // match is exact, so "en" gives "English" but "en-US" or "EN" gives "Unknown".
    if (code.empty()) return "English";
    auto found = names.find(code);
    return found == names.end() ? "Unknown" : found->second;
}

std::string GameHost::ServerUrl() const {
    return BackendUrl();
}
int GameHost::GameId() const {
    return Game::Scripts::GameConfig::Instance().GameId();
}
int GameHost::PlatformId() const {
    return Data::TovGameConfig::PlatformId();
}
int GameHost::Environment() const {
    return Data::TovGameConfig::Environment();
}
std::string GameHost::DeviceId() const {
    return TovPlayerData::DeviceId;
}
std::string GameHost::AdvertisingId() const {
    return TovPlayerData::AdvertisingId;
}
int GameHost::UserAge() const {
    return TovPlayerData::UserAge();
}
std::string GameHost::SystemLanguage() const {
    return LanguageName(Engine::SystemLanguage::Current());
}
std::string GameHost::CrossPromotionId() const {
    return TovPlayerData::CrossPromotionId;
}
std::string GameHost::CrossPromotionSource() const {
    return TovPlayerData::CrossPromotionSource;
}
std::string GameHost::NonEmptyRefSource() const {
    return TovPlayerData::GetNonEmptyRefSource();
}
std::string GameHost::AdjustId() const {
    return TovPlayerData::AdjustId();
}
std::string GameHost::RefCampaign() const {
    return TovPlayerData::RefCampaign;
}
std::string GameHost::RefAdGroup() const {
    return TovPlayerData::RefAdGroup;
}
std::string GameHost::RefCreative() const {
    return TovPlayerData::RefCreative;
}
bool GameHost::AdjustIdUpdated() const {
    return TovPlayerData::AdjustIdUpdated();
}
void GameHost::SetAdjustIdUpdated(bool value) {
    TovPlayerData::SetAdjustIdUpdated(value);
}

Engine::Event<bool>& GameHost::PauseStateChanged() {
    return GameBaseController::PauseStateChanged;
}

void GameHost::DoAfterGameInitialized(std::function<void()> action) {
    // With a null controller the action is dropped without being run.
    if (_startUp) _startUp->DoAfterInitialized(std::move(action));
}

void GameHost::DoAfterPlayerStatsInitialized(std::function<void()> action) {
    GameMaster::TovGmPlayerStats::DoAfterInitialized(std::move(action));
}

void GameHost::DoAfterDeeplinkCheckCompleted(std::function<void(bool, const std::string&)> action) {
    DeeplinkController::DoAfterDeeplinkCheckCompleted(std::move(action));
}

Engine::Event<GameMaster::AdFormat>& GameHost::AdStarted() {
    return Ads::TovAd::AdStarted;
}

Engine::Event<GameMaster::AdFormat, GameMaster::AdNetworkResult>& GameHost::AdRequestResult() {
    return Ads::TovAd::AdRequestResult;
}

GameMaster::AdInfo GameHost::AdInfoOf(GameMaster::AdFormat format) const {
    // Looked up with find, because operator[] would add an entry for a format that has none. Such
    // a format gets a default AdInfo.
    auto found = Ads::TovAd::AdInfoDictionary.find(format);
    return found == Ads::TovAd::AdInfoDictionary.end() ? GameMaster::AdInfo{} : found->second;
}

void GameHost::OpenOverlay(const std::string& contentType) {
    if (auto* overlays = Navigation::Nav::Overlay()) overlays->Open(contentType);
}

std::string GameHost::ActiveOverlayContentType() const {
    auto* overlays = Navigation::Nav::Overlay();
    // Empty both when there is no overlay manager and when no overlay is active.
    return overlays && overlays->ActiveParams ? overlays->ActiveParams->ContentType : std::string();
}

void GameHost::CloseOverlay() {
    // Takes no content type, so a caller that means one particular overlay has to compare
    // ActiveOverlayContentType first.
    if (auto* overlays = Navigation::Nav::Overlay()) overlays->Close();
}

void GameHost::OpenStorePage(const std::string& storeId) {
    const Data::AppSettings& app = Data::AppSettings::Get();
    // Platform 1 takes the App Store prefix, every other value the Play Store one. The id is
    // appended without a separator, so the prefix must already end where the id starts: "store/id"
    // and "42" give "store/id42".
    const std::string& prefix = PlatformId() == 1 ? app.appStoreUrlPrefix : app.playStoreUrlPrefix;
    Engine::StoreOpener::Open(prefix + storeId);
}

} // namespace Tovane::Services
