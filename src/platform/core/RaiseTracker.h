#pragma once

namespace Engine {

/// Lets a raise (of an event, an event list) notice that a callback it made destroyed the object
/// raising: the raise then stops before touching it again. A copy never takes the raises in
/// progress of the original. Main thread only.
class RaiseTracker {
    struct Frame {
        bool ownerGone = false;
        Frame* outer = nullptr;
    };

public:
    RaiseTracker() = default;
    RaiseTracker(const RaiseTracker&) noexcept {}
    RaiseTracker& operator=(const RaiseTracker&) noexcept { return *this; }
    ~RaiseTracker() {
        for (Frame* frame = _raising; frame; frame = frame->outer)
            frame->ownerGone = true;
    }

    /// One raise in progress, for its duration (also when a callback throws).
    class Scope {
    public:
        explicit Scope(const RaiseTracker& tracker) : _tracker(tracker), _frame{false, tracker._raising} {
            tracker._raising = &_frame;
        }
        ~Scope() {
            if (!_frame.ownerGone) _tracker._raising = _frame.outer;
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        /// True once the tracker's owner is gone: touch nothing of it.
        bool ownerGone() const { return _frame.ownerGone; }

    private:
        const RaiseTracker& _tracker;
        Frame _frame;
    };

private:
    mutable Frame* _raising = nullptr;
};

} // namespace Engine
