/*
 * Builds the one error line that Reported logs before it rethrows a failed registry access.
 */
#include "core/stats/RegistryAccess.h"

namespace Tovane::Plugins::TovStats::RegistryAccess {

void LogMissing(const Logging::TovLog& log, std::string_view key) {
    log.Error(std::string(key) + " does NOT exist in DefaultPlayerStats.");
}

} // namespace Tovane::Plugins::TovStats::RegistryAccess
