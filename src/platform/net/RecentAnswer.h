#pragma once
#include <chrono>

namespace Engine {

/// A value that is slow to ask for, kept for a while of wall time and asked anew after that.
template <class T> class RecentAnswer {
public:
    using Clock = std::chrono::steady_clock;

    explicit RecentAnswer(Clock::duration lifetime) : _lifetime(lifetime) {}

    /// The kept value while it is younger than the lifetime at now, else ask()'s, kept from now.
    template <class Ask> T Get(Clock::time_point now, Ask&& ask) {
        if (!_known || now - _askedAt >= _lifetime) {
            _value = ask();
            _askedAt = now;
            _known = true;
        }
        return _value;
    }

    /// The next Get asks.
    void Forget() { _known = false; }

private:
    Clock::duration _lifetime;
    // A flag beside the time, not an optional: g++ -O2 misreads an optional time as uninitialised.
    bool _known = false;
    Clock::time_point _askedAt{};
    T _value{};
};

} // namespace Engine
