/*
 * Gives number stats their log text and floats their change test.
 */
#include "core/stats/RangedStats.h"

#include <cmath>
#include <limits>

#include "platform/json/Json.h"

namespace Tovane::Plugins::TovStats::Models {

std::string FloatText(float value) {
    // Widening 0.1f directly gives 0.10000000149..., hence the shortest double first.
    return Engine::FormatDouble(Engine::ShortestDouble(value));
}

std::string IntStat::ValueText() const {
    return std::to_string(Current);
}

std::string FloatStat::ValueText() const {
    return FloatText(Current);
}

bool FloatStat::Differs(float value) const {
    // Equal infinities subtract to NaN, which compares false: no change.
    return std::fabs(value - Current) >= std::numeric_limits<float>::denorm_min();
}

std::string LongStat::ValueText() const {
    return std::to_string(Current);
}

} // namespace Tovane::Plugins::TovStats::Models
