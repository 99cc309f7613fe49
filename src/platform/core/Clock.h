#pragma once
#include <chrono>

namespace Engine {

/// Where the frame loop reads time from. Seconds, monotonic.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() const = 0;
};

/// The machine's monotonic clock, for the game.
class RealClock final : public Clock {
public:
    double Now() const override;

private:
    std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
};

/// A clock that moves only when told, for tests and bots.
class ManualClock final : public Clock {
public:
    double Now() const override { return _now; }
    void Advance(double seconds) { _now += seconds; }

private:
    double _now = 0;
};

} // namespace Engine
