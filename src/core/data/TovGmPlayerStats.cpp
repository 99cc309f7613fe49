/*
 * Brings up the run-only and persistent stat registries from PlayerData's declarations, then
 * releases the actions queued until both are ready.
 */
#include "core/data/TovGmPlayerStats.h"

#include "core/data/PlayerData.h"
#include "core/stats/PlayerStats.h"
#include "core/stats/TempStats.h"
#include "runtime/connectivity/InternetConnectionController.h"
#include "runtime/events/PendingActions.h"

namespace Tovane::GameMaster {
namespace {

TovGenerics::Utilities::PendingActions<> pending(TovGmPlayerStats::Updated);

} // namespace

TovGmPlayerStats::TovGmPlayerStats() {
    // Comes first because InitializeInOfflineMode ends by raising Updated, and listeners may read
    // run-only stats.
    Plugins::TovStats::TempStats::Initialize(Game::Scripts::PlayerData::Instance().TmpStats);
    if (!Services::InternetConnectionController::HasConnection())
        Log.Warning("There is NO internet connection! Player stats are read from the device.");
    InitializeInOfflineMode();
}

void TovGmPlayerStats::InitializeInOfflineMode() {
    Plugins::TovStats::PlayerStats::Initialize(Game::Scripts::PlayerData::Instance().Stats);
    // Set before the event, so a listener that calls DoAfterInitialized runs its action at once
    // instead of queuing it.
    _isInitialized = true;
    Updated.Raise();
}

void TovGmPlayerStats::DoAfterInitialized(std::function<void()> action) {
    if (_isInitialized) {
        action();
        return;
    }
    pending.Add(std::move(action));
}

const Engine::ResetAfterEachEngine TovGmPlayerStats::_resetAfterEachEngine(&TovGmPlayerStats::Reset);

void TovGmPlayerStats::Reset() {
    pending.Clear();
    // Makes actions of the next start wait for its own initialization.
    _isInitialized = false;
    Log.DebugLevel = Logging::DebugLevels::Info;
}

} // namespace Tovane::GameMaster
