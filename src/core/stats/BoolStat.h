#pragma once
#include "core/stats/BaseStat.h"

namespace Tovane::Plugins::TovStats::Models {

/// A bool stat; any different value is a change.
class BoolStat final : public BaseStat {
public:
    bool Current;

    explicit BoolStat(bool current) : Current(current) {}

    StatType GetStatType() const override { return StatType::Of<bool>(); }
    /// "True" or "False".
    std::string ValueText() const override { return Current ? "True" : "False"; }

protected:
    std::any GetValue() const override { return Current; }
    bool SetValue(const std::any& value) override;
};

} // namespace Tovane::Plugins::TovStats::Models
