#pragma once
#include <cmath>
#include <concepts>

namespace TovGenerics {

/// The relation a ComparerCondition checks; the numbers are the ones stored in data.
enum class NumberCompareConditionType {
    Equals = 0,
    Lower = 1,
    LowerOrEqual = 2,
    Greater = 3,
    GreaterOrEqual = 4,
};

/// Orders two values: -1, 0 or 1. Floats order NaN below every number and equal to itself, so every
/// pair has an answer.
template <class T> int CompareTo(const T& first, const T& second) {
    if constexpr (std::floating_point<T>) {
        if (std::isnan(first)) return std::isnan(second) ? 0 : -1;
        if (std::isnan(second)) return 1;
    }
    if (first < second) return -1;
    if (second < first) return 1;
    return 0;
}

/// A configured relation between two values.
struct ComparerCondition {
    NumberCompareConditionType CompareCondition = NumberCompareConditionType::Equals;

    template <class V> void Fields(V& v) { v("CompareCondition", CompareCondition); }

    /// Whether first relates to second as CompareCondition says; false for a condition value outside
    /// the enumeration.
    template <class T> bool CheckCondition(const T& first, const T& second) const {
        return Accepts(CompareTo(first, second));
    }

    /// Whether an ordering result (-1, 0 or 1) satisfies CompareCondition.
    bool Accepts(int comparison) const;
};

} // namespace TovGenerics
