#pragma once
#include <cstdint>

namespace TovGenerics::Numbers {

/// One queued change of a TovNumber: counts from From to To.
struct TovNumberProperties {
    TovNumberProperties(std::int64_t from, std::int64_t to, float time) : From(from), To(to), Time(time) {}

    std::int64_t From;
    std::int64_t To;
    /// Seconds chosen for the change when it was queued; kept for inspection, not used by the count.
    float Time;
};

} // namespace TovGenerics::Numbers
