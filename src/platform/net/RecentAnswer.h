#pragma once
#include <chrono>
#include <optional>

namespace Engine {

/// A value that is slow to ask for, kept for a while of wall time and asked anew after that.
template <class T> class RecentAnswer {
public:
    using Clock = std::chrono::steady_clock;

    explicit RecentAnswer(Clock::duration lifetime) : _lifetime(lifetime) {}

    /// The kept value while it is younger than the lifetime at now, else ask()'s, kept from now.
    template <class Ask> T Get(Clock::time_point now, Ask&& ask) {
        if (!_askedAt || now - *_askedAt >= _lifetime) {
            _value = ask();
            _askedAt = now;
        }
        return _value;
    }

    /// The next Get asks.
    void Forget() { _askedAt.reset(); }

private:
    Clock::duration _lifetime;
    std::optional<Clock::time_point> _askedAt;
    T _value{};
};

} // namespace Engine
