#pragma once
#include <cstdint>
#include <string>

#include "runtime/trees/ComparerCondition.h"

namespace TovGenerics {

/// Compares values against a configured constant with a configured relation; both come from data.
template <class T> struct Comparer {
    ComparerCondition CompareCondition;
    /// The constant a value is compared against.
    T Comparable{};

    template <class V> void Fields(V& v) {
        v("CompareCondition", CompareCondition);
        v("Comparable", Comparable);
    }

    /// Whether value relates to Comparable as CompareCondition says (value on the left).
    bool Compare(const T& value) const { return CompareCondition.CheckCondition(value, Comparable); }
};

struct IntComparer : Comparer<int> {};
struct LongComparer : Comparer<std::int64_t> {};
struct FloatComparer : Comparer<float> {};
/// Strings are ordered byte by byte (ordinal), the same on every device.
struct StringComparer : Comparer<std::string> {};

} // namespace TovGenerics
