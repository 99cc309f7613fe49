/*
 * Writes the line, its newline and the flush under one lock, so lines from different threads
 * cannot mix.
 */
#include "RequestLog.h"

#include <cstdio>

namespace DevBackend {

void RequestLog::Write(const std::string& line) {
    std::lock_guard lock(_mutex);
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace DevBackend
