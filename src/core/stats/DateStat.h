#pragma once
#include <cstdint>

#include "core/stats/BaseStat.h"
#include "platform/system/DateTime.h"

namespace Tovane::Plugins::TovStats::Models {

/// A date-time stat kept as a tick count (100 ns since 0001-01-01 00:00). Read as a DateTime of
/// kind Unspecified; a write takes the argument's ticks, clamped to [Min, Max].
class DateStat final : public BaseStat {
public:
    std::int64_t Min = Engine::DateTime::MinValue.Ticks();
    std::int64_t Max = Engine::DateTime::MaxValue.Ticks();
    std::int64_t Current = 0;

    /// The widest bounds: every representable date-time.
    explicit DateStat(std::int64_t currentTicks) : Current(currentTicks) {}
    /// DateTime::MinValue, widest bounds.
    DateStat() = default;

    StatType GetStatType() const override { return StatType::Of<Engine::DateTime>(); }
    /// "yyyy-MM-ddTHH:mm:ss".
    std::string ValueText() const override;

protected:
    std::any GetValue() const override { return Engine::DateTime(Current); }
    bool SetValue(const std::any& value) override;
};

} // namespace Tovane::Plugins::TovStats::Models
