/*
 * Reads seconds since the clock was constructed, unaffected by system time changes.
 */
#include "platform/core/Clock.h"

namespace Engine {

double RealClock::Now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
}

} // namespace Engine
