/*
 * Keeps finished intervals in _accumulated and the start of an open one in _startedAt, which
 * counts only while _running is set.
 */
#include "platform/system/Stopwatch.h"

namespace Engine {

Stopwatch Stopwatch::StartNew() {
    Stopwatch watch;
    watch.Start();
    return watch;
}

void Stopwatch::Start() {
    if (_running) return;
    _startedAt = Clock::now();
    _running = true;
}

void Stopwatch::Stop() {
    if (!_running) return;
    _accumulated += Clock::now() - _startedAt;
    _running = false;
}

void Stopwatch::Reset() {
    _accumulated = {};
    _running = false;
}

void Stopwatch::Restart() {
    Reset();
    Start();
}

TimeSpan Stopwatch::Elapsed() const {
    // The open interval is added without being stored, so reading does not disturb the
    // measurement.
    auto total = _running ? _accumulated + (Clock::now() - _startedAt) : _accumulated;
    return TimeSpan::FromDuration(total);
}

} // namespace Engine
