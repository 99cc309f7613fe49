#pragma once
#include <chrono>
#include <cstdint>

#include "platform/system/TimeSpan.h"

namespace Engine {

/// Measures real elapsed time on the steady clock (never goes backwards, ignores clock changes).
/// Time accumulates over every Start-Stop interval until Reset.
class Stopwatch {
public:
    /// A new stopwatch, already running.
    static Stopwatch StartNew();

    /// Resumes measuring; nothing when already running.
    void Start();
    /// Pauses measuring, keeping the time so far; nothing when stopped.
    void Stop();
    /// Stops and sets the elapsed time to zero.
    void Reset();
    /// Reset, then Start.
    void Restart();

    bool IsRunning() const { return _running; }
    TimeSpan Elapsed() const;
    std::int64_t ElapsedMilliseconds() const { return Elapsed().Ticks() / TimeSpan::TicksPerMillisecond; }

private:
    using Clock = std::chrono::steady_clock;

    Clock::duration _accumulated{};
    Clock::time_point _startedAt{};
    bool _running = false;
};

} // namespace Engine
