#include "core/stats/TempStats.h"

#include "core/stats/EngineResetHook.h"

namespace Tovane::Plugins::TovStats {

void TempStats::Initialize(StatDictionary& stats) {
    static EngineResetHook resetHook(&TempStats::Reset);
    resetHook.Arm();
    _stats = &stats;
}

void TempStats::Reset() {
    _stats = nullptr;
    Log.DebugLevel = Logging::DebugLevels::Info;
}

} // namespace Tovane::Plugins::TovStats
