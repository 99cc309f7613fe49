#include "core/stats/BaseStat.h"

#include "core/stats/StatRevision.h"

namespace Tovane::Plugins::TovStats::Models {

void BaseStat::SetIsDirty(bool value) {
    _isDirty = value;
    if (!value) return;
    // Before the listeners run: they may read the new value through a cache.
    StatRevision::Advance();
    Changed.Raise();
}

void BaseStat::ValidateType(const StatType& type) const {
    StatType own = GetStatType();
    if (!(type == own))
        throw InvalidCastException("The stat holds " + own.Name() + ", not " + type.Name() + ".");
}

} // namespace Tovane::Plugins::TovStats::Models
