/*
 * Binds the run-only registry to a caller's dictionary and unbinds it at engine shutdown; the
 * dictionary is borrowed, so it must outlive the binding.
 */
#include "core/stats/TempStats.h"

#include "core/stats/StatRevision.h"

namespace Tovane::Plugins::TovStats {

void TempStats::Initialize(StatDictionary& stats) {
    _stats = &stats;
    StatRevision::Advance();
}

const Engine::ResetAfterEachEngine TempStats::_resetAfterEachEngine(&TempStats::Reset);

void TempStats::Reset() {
    _stats = nullptr;
    StatRevision::Advance();
    Log.DebugLevel = Logging::DebugLevels::Info;
}

} // namespace Tovane::Plugins::TovStats
