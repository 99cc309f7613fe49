#include "core/stats/TempStats.h"

namespace Tovane::Plugins::TovStats {

void TempStats::Initialize(StatDictionary& stats) {
    _stats = &stats;
}

const Engine::ResetAfterEachEngine TempStats::_resetAfterEachEngine(&TempStats::Reset);

void TempStats::Reset() {
    _stats = nullptr;
    Log.DebugLevel = Logging::DebugLevels::Info;
}

} // namespace Tovane::Plugins::TovStats
