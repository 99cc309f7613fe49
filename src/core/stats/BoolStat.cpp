/*
 * Stores a differing bool before MarkChanged, so listeners read the new value; equal writes raise
 * nothing.
 */
#include "core/stats/BoolStat.h"

namespace Tovane::Plugins::TovStats::Models {

bool BoolStat::SetValue(const std::any& value) {
    bool written = std::any_cast<bool>(value);
    if (written == Current) return false;
    Current = written;
    return MarkChanged();
}

} // namespace Tovane::Plugins::TovStats::Models
