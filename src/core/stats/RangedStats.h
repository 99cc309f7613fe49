#pragma once
#include <cstdint>
#include <string>

#include "core/stats/BaseStat.h"

namespace Tovane::Plugins::TovStats::Models {

/// A number stat with bounds. Writes are clamped to [Min, Max]; values are taken as given by the
/// constructors (a loaded value outside the bounds stays until the next write).
template <class T> class RangedStat : public BaseStat {
public:
    T Min;
    T Max;
    T Current;

    RangedStat(T min, T max, T current) : Min(min), Max(max), Current(current) {}
    /// Current = min.
    RangedStat(T min, T max) : RangedStat(min, max, min) {}

    StatType GetStatType() const override { return StatType::Of<T>(); }

protected:
    std::any GetValue() const override { return Current; }
    bool SetValue(const std::any& value) override {
        T clamped = Clamp(std::any_cast<T>(value));
        if (!Differs(clamped)) return false;
        Current = clamped;
        return MarkChanged();
    }
    virtual bool Differs(T value) const { return value != Current; }

private:
    T Clamp(T value) const {
        if (value < Min) return Min;
        if (value > Max) return Max;
        return value;
    }
};

/// A 32-bit signed integer stat.
class IntStat final : public RangedStat<int> {
public:
    using RangedStat::RangedStat;
    std::string ValueText() const override;
};

/// A single-precision stat. A write counts as a change when it differs from Current by at least the
/// smallest positive float (so a NaN never does).
class FloatStat final : public RangedStat<float> {
public:
    using RangedStat::RangedStat;
    std::string ValueText() const override;

protected:
    bool Differs(float value) const override;
};

/// A 64-bit signed integer stat.
class LongStat final : public RangedStat<std::int64_t> {
public:
    using RangedStat::RangedStat;
    std::string ValueText() const override;
};

/// The text logs show for a float: its shortest decimal form ("2", "0.1").
std::string FloatText(float value);

} // namespace Tovane::Plugins::TovStats::Models
