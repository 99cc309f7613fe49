#pragma once
#include <cstdint>

namespace Tovane::Logging {

/// Message levels and logger thresholds, lowest first.
enum class DebugLevels : std::int32_t {
    None = 0,
    Debug = 5,
    Info = 10,
    Warning = 20,
    Exception = 30,
    Error = 40,
    Special = 50,
};

} // namespace Tovane::Logging
