/*
 * Holds the backend client's process-wide state: the host, the modules and the last initialize
 * answer. Construction must come before Initialize, which refuses to start without modules. A
 * successful attempt ends in CompleteInitialization, which stores the answer and raises
 * Initialized for subscribers and waiting actions; a failed one ends in OnInitializationFailed,
 * which schedules the next.
 */
#include "backend/TovGm.h"

#include <string>

#include "backend/TovGmCrossPromotion.h"
#include "backend/TovGmLiveTune.h"
#include "backend/TovGmRemoteSettings.h"
#include "backend/TovGmReporting.h"
#include "runtime/coroutines/CoroutineController.h"
#include "runtime/events/PendingActions.h"

namespace Tovane::GameMaster {
namespace {

TovGenerics::Utilities::PendingActions<const TovGm::Parameters&, const TovGmGameSettings&>
    pending(TovGm::Initialized);

} // namespace

// Members in creation order, so they are destroyed in reverse.
struct TovGm::Modules {
    std::unique_ptr<TovGmReporting> reporting;
    std::unique_ptr<TovGmLiveTune> liveTune;
    std::unique_ptr<TovGmRemoteSettings> remoteSettings;
    std::unique_ptr<TovGmCrossPromotion> crossPromotion;
};

std::unique_ptr<TovGm::Modules> TovGm::_modules;

TovGm::TovGm(std::unique_ptr<TovGmHost> host, const std::function<void()>& createRemoteStats) {
    // On a second construction the host passed in is destroyed with the parameter, and the first
    // host and modules stay in use.
    if (_modules) {
        Log.Error("TovGm is already constructed! The second construction is ignored.");
        return;
    }
    _host = std::move(host);
    _trackerUrl = _host->ServerUrl() + "/tracker";
    // Set before it is filled, so while the modules are being created the getters return those
    // already made and null for the rest.
    _modules = std::make_unique<Modules>();
    _modules->reporting = std::make_unique<TovGmReporting>();
    _modules->liveTune = std::make_unique<TovGmLiveTune>();
    _modules->remoteSettings = std::make_unique<TovGmRemoteSettings>();
    if (createRemoteStats) createRemoteStats();
    _modules->crossPromotion = std::make_unique<TovGmCrossPromotion>();
}

void TovGm::Initialize() {
    if (!_modules) {
        Log.Error("TovGm is NOT constructed! Initialization is not started.");
        return;
    }
    Log.Debug("Initialization is started");
    Coroutines::CoroutineController::StartCoroutine(InitializeRoutine());
}

TovGmReporting* TovGm::Reporting() {
    return _modules ? _modules->reporting.get() : nullptr;
}
TovGmLiveTune* TovGm::LiveTune() {
    return _modules ? _modules->liveTune.get() : nullptr;
}
TovGmRemoteSettings* TovGm::RemoteSettings() {
    return _modules ? _modules->remoteSettings.get() : nullptr;
}
TovGmCrossPromotion* TovGm::CrossPromotion() {
    return _modules ? _modules->crossPromotion.get() : nullptr;
}

void TovGm::DoAfterInitialized(InitializedAction action) {
    if (IsInitialized()) {
        action(_parameters, _gameSettings);
        return;
    }
    // Raised with the stored answer, so the action gets what a late caller would.
    pending.Add(std::move(action));
}

void TovGm::DoAfterInitialized(std::function<void()> action) {
    DoAfterInitialized([action](const Parameters&, const TovGmGameSettings&) { action(); });
}

void TovGm::CompleteInitialization(std::int64_t playerId, Parameters parameters,
                                   TovGmGameSettings gameSettings) {
    // All three are stored before the event is raised, so a handler that calls PlayerId or
    // DoAfterInitialized already gets the new answer.
    _playerId = playerId;
    _parameters = std::move(parameters);
    _gameSettings = std::move(gameSettings);
    Initialized.Raise(_parameters, _gameSettings);
    Log.Info("Initialization completed! PlayerId: " + std::to_string(_playerId));
}

void TovGm::OnInitializationFailed() {
    _failedOnce = true;
    // The retry is scheduled before the event, so it is already waiting when the handlers run.
    Coroutines::CoroutineController::DoAfterGivenTime(static_cast<float>(_retryIntervalInSeconds),
                                                      [] { Initialize(); });
    InitializationFailed.Raise();
}

const Engine::ResetAfterEachEngine TovGm::_resetAfterEachEngine(&TovGm::Reset);

void TovGm::Reset() {
    // Waiting actions go first because they can point into a module, as the one added by the
    // cross-promotion's constructor does. The modules go before the host, so Host() still returns
    // it while their destructors run.
    pending.Clear();
    _modules.reset();
    _host.reset();
    _trackerUrl.clear();
    _failedOnce = false;
    _attemptInFlight = false;
    // An id of 0 makes IsInitialized false again, so actions added for the next engine wait for
    // its own answer.
    _playerId = 0;
    _parameters = Parameters();
    _gameSettings = TovGmGameSettings();
    Log.DebugLevel = Logging::DebugLevels::Debug;
}

} // namespace Tovane::GameMaster
