#pragma once
#include <chrono>
#include <compare>
#include <cstdint>

namespace Engine {

/// A signed length of time in ticks of 100 nanoseconds. Arithmetic saturates at MinValue/MaxValue
/// instead of overflowing.
class TimeSpan {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

    static const TimeSpan Zero;
    static const TimeSpan MinValue;
    static const TimeSpan MaxValue;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : _ticks(ticks) {}

    /// Rounded to the nearest tick; saturates out of range, NaN gives Zero.
    static TimeSpan FromDays(double days);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMilliseconds(double milliseconds);
    static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }
    /// A std::chrono duration, truncated to whole ticks.
    template <class Rep, class Period>
    static constexpr TimeSpan FromDuration(std::chrono::duration<Rep, Period> d) {
        using Tick = std::chrono::duration<std::int64_t, std::ratio<1, TicksPerSecond>>;
        return TimeSpan(std::chrono::duration_cast<Tick>(d).count());
    }

    constexpr std::int64_t Ticks() const { return _ticks; }

    /// Whole components, truncated toward zero (Seconds() is 0-59, Milliseconds() 0-999, same sign as the
    /// span).
    constexpr int Days() const { return static_cast<int>(_ticks / TicksPerDay); }
    constexpr int Hours() const { return static_cast<int>(_ticks / TicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(_ticks / TicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(_ticks / TicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(_ticks / TicksPerMillisecond % 1000); }

    /// The whole span in the unit, with fractions.
    constexpr double TotalDays() const { return Total(TicksPerDay); }
    constexpr double TotalHours() const { return Total(TicksPerHour); }
    constexpr double TotalMinutes() const { return Total(TicksPerMinute); }
    constexpr double TotalSeconds() const { return Total(TicksPerSecond); }
    constexpr double TotalMilliseconds() const { return Total(TicksPerMillisecond); }

    TimeSpan Add(TimeSpan other) const;
    TimeSpan Subtract(TimeSpan other) const;
    TimeSpan operator+(TimeSpan other) const { return Add(other); }
    TimeSpan operator-(TimeSpan other) const { return Subtract(other); }
    TimeSpan operator-() const { return Zero.Subtract(*this); }
    TimeSpan& operator+=(TimeSpan other) { return *this = Add(other); }
    TimeSpan& operator-=(TimeSpan other) { return *this = Subtract(other); }

    friend constexpr bool operator==(TimeSpan, TimeSpan) = default;
    friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;

private:
    constexpr double Total(std::int64_t ticksPerUnit) const {
        return static_cast<double>(_ticks) / static_cast<double>(ticksPerUnit);
    }

    std::int64_t _ticks = 0;
};

constexpr TimeSpan TimeSpan::Zero{0};
constexpr TimeSpan TimeSpan::MinValue{INT64_MIN};
constexpr TimeSpan TimeSpan::MaxValue{INT64_MAX};

/// a + b clamped to [lo, hi]; a must already lie in that range.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b, std::int64_t lo, std::int64_t hi);

} // namespace Engine
