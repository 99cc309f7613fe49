#pragma once
#include <cmath>
#include <vector>

namespace Tovane::GameMaster {

/// Population standard deviation of the selected values; 0 for an empty sequence.
template <class Sequence, class Selector>
double StandardDeviation(const Sequence& sequence, Selector selector) {
    double sum = 0, count = 0;
    for (const auto& item : sequence) {
        sum += static_cast<double>(selector(item));
        ++count;
    }
    if (count == 0) return 0;
    const double mean = sum / count;
    double squares = 0;
    for (const auto& item : sequence) {
        const double difference = static_cast<double>(selector(item)) - mean;
        squares += difference * difference;
    }
    return std::sqrt(squares / count);
}

/// Fills kept with the elements, in order, whose selected value is within k population standard
/// deviations of the mean (inclusive). The caller's list is reused, so a warm one allocates nothing.
template <class Sequence, class Selector>
void SkipOutliers(const Sequence& sequence, double k, Selector selector,
                  std::vector<typename Sequence::value_type>& kept) {
    kept.clear();
    double sum = 0, count = 0;
    for (const auto& item : sequence) {
        sum += static_cast<double>(selector(item));
        ++count;
    }
    const double mean = count == 0 ? 0 : sum / count;
    const double limit = k * StandardDeviation(sequence, selector);
    for (const auto& item : sequence)
        if (std::fabs(static_cast<double>(selector(item)) - mean) <= limit) kept.push_back(item);
}

} // namespace Tovane::GameMaster
