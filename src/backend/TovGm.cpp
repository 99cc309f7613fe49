#include "backend/TovGm.h"

#include <string>

#include "runtime/events/PendingActions.h"
#include "runtime/logging/TovLog.h"

namespace Tovane::GameMaster {
namespace {

const Logging::TovLog& Log() {
    static const Logging::TovLog log("TovGm", Logging::DebugLevels::Debug);
    return log;
}

TovGenerics::Utilities::PendingActions<const TovGm::Parameters&, const TovGmGameSettings&>
    pending(TovGm::Initialized);

} // namespace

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
    _playerId = playerId;
    _parameters = std::move(parameters);
    _gameSettings = std::move(gameSettings);
    Initialized.Raise(_parameters, _gameSettings);
    Log().Info("Initialization completed! PlayerId: " + std::to_string(_playerId));
}

const Engine::ResetAfterEachEngine TovGm::_resetAfterEachEngine(&TovGm::Reset);

void TovGm::Reset() {
    pending.Clear();
    _playerId = 0;
    _parameters = Parameters();
    _gameSettings = TovGmGameSettings();
}

} // namespace Tovane::GameMaster
