/*
 * Shows and writes a date stat through its ticks.
 */
#include "core/stats/DateStat.h"

#include <algorithm>

namespace Tovane::Plugins::TovStats::Models {

std::string DateStat::ValueText() const {
    return Engine::DateTime(Current).ToString();
}

bool DateStat::SetValue(const std::any& value) {
    std::int64_t ticks = std::any_cast<Engine::DateTime>(value).Ticks();
    // Clamped before the comparison: with Current at Max, a later date changes nothing and returns
    // false.
    ticks = std::max(Min, std::min(Max, ticks));
    if (ticks == Current) return false;
    Current = ticks;
    return MarkChanged();
}

} // namespace Tovane::Plugins::TovStats::Models
