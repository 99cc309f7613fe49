/*
 * Turns the attribution SDK's answer into a stored id and a deep-link result. Initialize picks one
 * of two routes: a player without a stored id waits for the SDK's answer, which
 * OnAttributionChanged passes through MainThreadQueue to HandleAttribution, while other players
 * enter HandleAttribution at once with an organic record. HandleAttribution stores the id, then
 * releases whatever waited for it, and calls DeeplinkController last, so listeners of the id run
 * before that call completes the deep-link check.
 */
#include "services/attribution/AdjustController.h"

#include "core/data/AppSettings.h"
#include "core/data/GameConfig.h"
#include "core/data/TovPlayerData.h"
#include "core/session/ApplicationEvents.h"
#include "platform/services/LocalAttributionService.h"
#include "services/attribution/DeeplinkController.h"
#include "services/attribution/MainThreadQueue.h"

namespace Tovane::Services {
namespace {

using Data::TovPlayerData;

std::unique_ptr<AdjustController> instance;

// Installs from these networks count as no deep link: HandleAttribution passes an empty source for
// them, which OnAdjustDeeplink takes as not valid.
bool IsUnpaidNetwork(const std::string& network) {
    return network == "Organic" || network == "Editor" || network == "Apple Search Ads";
}

} // namespace

AdjustController::AdjustController() : AppToken(Data::AppSettings::Get().adjustAppToken) {}

AdjustController& AdjustController::Instance() {
    if (!instance) instance.reset(new AdjustController());
    return *instance;
}

const Engine::ResetAfterEachEngine AdjustController::_resetAfterEachEngine(&AdjustController::Reset);

// Dropping the instance also drops its waiting actions and its SDK; the event is static and
// outlives the instance, so it is cleared separately.
void AdjustController::Reset() {
    instance.reset();
    ReceivedAdjustId.Clear();
}

AttributionRecord AdjustController::Organic() {
    AttributionRecord organic;
    organic.adid = "Organic";
    organic.network = "Organic";
    return organic;
}

// Listeners of the event run first, then the waiting actions in the order they were added. Setting
// false only lowers the flag, so later actions queue again.
void AdjustController::SetIsReceivedAdjustId(bool value) {
    _isReceivedAdjustId = value;
    if (!value) return;
    const std::string id = TovPlayerData::AdjustId();
    ReceivedAdjustId.Raise(id);
    // The list is emptied before the first action runs, so an action that sets the flag again
    // finds nothing waiting and no action runs twice.
    auto waiting = std::move(_waiting);
    _waiting.clear();
    for (auto& action : waiting)
        action();
}

void AdjustController::DoAfterReceivingAdjustIdCallback(std::function<void()> action) {
    if (_isReceivedAdjustId) return action();
    _waiting.push_back(std::move(action));
}

Engine::AttributionConfig AdjustController::MakeConfig() {
    Engine::AttributionConfig config;
    config.appToken = AppToken;
    config.environment = "production";
    config.logLevel = "Suppress";
    config.sendInBackground = false;
    config.eventBufferingEnabled = true;
    config.launchDeferredDeeplink = true;
    config.onSessionSuccess = [this](const std::string& adid) {
        Log.Debug("Session Success!!! AdID: " + adid);
    };
    config.onSessionFailure = [this] {
        Log.Debug("Session Failed!!!");
        // Restarts with the stored _config, because Initialize adds onAttributionChanged to it
        // after MakeConfig returns; the retry keeps that handler.
        _service->Start(_config);
    };
    config.onDeferredDeeplink = [this](const std::string&) {
        Log.Debug("Defferred Deeplink Callback!");
        return true;
    };
    return config;
}

void AdjustController::Initialize() {
    MainThreadQueue::Initialize();
    // The organic record completes both the id and the deep-link check, so nothing that waits for
    // either is held up by a missing token.
    if (AppToken.empty()) return HandleAttribution(Organic());
    // A service given through SetService beforehand is kept.
    if (!_service) _service = std::make_unique<Engine::LocalAttributionService>();
    _config = MakeConfig();
    // The handler has to be in _config before Start receives it below.
    if (TovPlayerData::AdjustId().empty()) {
        _config.onAttributionChanged = [this](const std::optional<Engine::Json>& answer) {
            OnAttributionChanged(answer);
        };
    } else {
        HandleAttribution(Organic());
    }
    _service->Start(_config);
    Log.Debug("Started ADJUST with \nAppToken: " + _config.appToken +
              "\nEnvironment: " + _config.environment + "\nLogLevel: " + _config.logLevel + " ");
}

void AdjustController::OnAttributionChanged(const std::optional<Engine::Json>& attribution) {
    // Called on the SDK's thread: nothing here but the hand-over.
    MainThreadQueue::Post([attribution] {
        // The instance can be dropped between the post and this frame. The action therefore
        // captures the answer by value and looks the instance up again instead of holding a
        // pointer to it.
        if (!instance) return;
        // Stays empty when the SDK gave no answer, which HandleAttribution treats differently from
        // a record whose fields are empty.
        std::optional<AttributionRecord> record;
        if (attribution) record = AttributionRecord::FromJson(*attribution);
        instance->HandleAttribution(record);
    });
}

void AdjustController::HandleAttribution(const std::optional<AttributionRecord>& attribution) {
    const std::string sdkId = _service ? _service->GetAdid() : std::string();
    // The answer's own adid wins; without an answer, or with an empty adid, the SDK's id is used,
    // and that is empty when there is no service.
    TovPlayerData::SetAdjustId(attribution && !attribution->adid.empty() ? attribution->adid : sdkId);
    // Must follow the store above: the event is raised with the id read back from the player data.
    SetIsReceivedAdjustId(true);
    if (!attribution) {
        Log.Error("Attribution is NULL!!!");
        // An absent answer still completes the check, as no deep link; otherwise the actions
        // waiting for it would not run.
        return DeeplinkController::OnAdjustDeeplink("", "", "", "", "", "");
    }
    AttributionRecord a = *attribution;
    Log.Debug("Attribution Changed: \nTrackerName: " + a.trackerName + ",\nAdGroup: " + a.adgroup +
              ",\nAdId: " + a.adid + ",\nCampaign: " + a.campaign + ",\nClickLabel: " + a.clickLabel +
              ",\nCreative: " + a.creative + ",\nNetwork: " + a.network +
              ",\nTrackerToken: " + a.trackerToken);
    // Comes before the unpaid test, so a record with this tracker name is handled as cross
    // promotion even if its network says "Organic".
    if (a.trackerName == "Cross Promotion") a.network = "Cross Promotion";
    // The simulation also overrides unpaid networks: "DEBUG" is a non-empty source and so counts
    // as a valid deep link.
    if (Session::ApplicationEvents::SimulateDeeplink)
        return DeeplinkController::OnAdjustDeeplink("DEBUG", "", "", "", "", "");
    if (IsUnpaidNetwork(a.network)) return DeeplinkController::OnAdjustDeeplink("", "", "", "", "", "");
    const auto comma = a.clickLabel.find(',');
    // The click label holds the id and the source, split by commas: "42,menu,x" gives id "42" and
    // source "menu". With "42,menu" the second find returns npos and substr takes all of "menu". A
    // label without a comma falls through to the last call, which leaves both empty.
    if (a.network == "Cross Promotion" && comma != std::string::npos) {
        const std::string rest = a.clickLabel.substr(comma + 1);
        return DeeplinkController::OnAdjustDeeplink(a.network, a.campaign, a.adgroup, a.creative,
                                                    a.clickLabel.substr(0, comma),
                                                    rest.substr(0, rest.find(',')));
    }
    DeeplinkController::OnAdjustDeeplink(a.network, a.campaign, a.adgroup, a.creative, "", "");
}

void AdjustController::LogEvent(const std::string& eventName) {
    const auto& events = Game::Scripts::GameConfig::Instance().AdjustEventDictionary;
    auto found = events.find(eventName);
    // Names without a token in the configuration are skipped without a log line, so callers may
    // pass any event name.
    if (found == events.end()) return;
    Log.Debug("Adjust Track Event: " + eventName);
    if (_service) _service->TrackEvent(found->second);
}

} // namespace Tovane::Services
