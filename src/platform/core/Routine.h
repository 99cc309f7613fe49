#pragma once
#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "platform/core/BlockPool.h"

namespace Engine {

/// Something a routine can wait on that finishes by itself (a web request, a resource load).
/// Checked once per frame, in the update phase.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    virtual bool isDone() const = 0;
    /// 0 to 1.
    virtual float progress() const { return isDone() ? 1.0f : 0.0f; }
};

/// Waits of scaled game time (affected by Time::timeScale).
struct WaitForSeconds {
    float seconds;
};
/// Waits of real time.
struct WaitForSecondsRealtime {
    float seconds;
};
/// Tested once per frame, from the next frame on.
struct WaitUntil {
    std::function<bool()> predicate;
};
/// Resumes after the next fixed step.
struct WaitForFixedUpdate {};
/// Resumes at the end of the current frame, after drawing.
struct WaitForEndOfFrame {};

class YieldInstruction;

/// A C++20 coroutine the engine steps: each co_yield hands it one wait (co_yield nullptr: next frame;
/// a WaitFor... value; another Routine, run to its end; a shared_ptr to an AsyncOperation).
/// Move-only; destroying it destroys the coroutine frame (its locals' destructors run).
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle);
    Routine(Routine&& other) noexcept
        : _handle(std::exchange(other._handle, {})), _definition(other._definition) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    explicit operator bool() const { return static_cast<bool>(_handle); }
    /// Runs up to the next wait; false when the routine has ended. Rethrows what the body threw.
    bool MoveNext();
    /// The wait yielded by the last MoveNext that returned true.
    YieldInstruction& Current();
    bool done() const;
    /// The same for every invocation of one routine definition, different between definitions
    /// (valid for one run of the process). Null for an empty routine.
    const void* definition() const { return _definition; }

private:
    Handle _handle;
    const void* _definition = nullptr;
};

/// One wait of a routine.
class YieldInstruction {
public:
    enum class Kind { NextFrame, Seconds, RealtimeSeconds, Until, FixedUpdate, EndOfFrame, Nested, Async };

    YieldInstruction() = default;
    YieldInstruction(std::nullptr_t) {}
    YieldInstruction(WaitForSeconds w) : kind(Kind::Seconds), seconds(w.seconds) {}
    YieldInstruction(WaitForSecondsRealtime w) : kind(Kind::RealtimeSeconds), seconds(w.seconds) {}
    YieldInstruction(WaitUntil w) : kind(Kind::Until), predicate(std::move(w.predicate)) {}
    YieldInstruction(WaitForFixedUpdate) : kind(Kind::FixedUpdate) {}
    YieldInstruction(WaitForEndOfFrame) : kind(Kind::EndOfFrame) {}
    YieldInstruction(Routine&& r) : kind(Kind::Nested), nested(std::move(r)) {}
    template <class Op> YieldInstruction(std::shared_ptr<Op> op) : kind(Kind::Async), async(std::move(op)) {}

    Kind kind = Kind::NextFrame;
    float seconds = 0;
    std::function<bool()> predicate;
    Routine nested;
    std::shared_ptr<AsyncOperation> async;
};

struct Routine::promise_type {
    YieldInstruction current;
    std::exception_ptr error;

    // Routines start on every shot and every delay: their frames come from the pool.
    static void* operator new(std::size_t size) { return BlockPool::Allocate(size); }
    static void operator delete(void* frame, std::size_t size) noexcept {
        BlockPool::Deallocate(frame, size);
    }

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    std::suspend_always yield_value(YieldInstruction value) {
        current = std::move(value);
        return {};
    }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
};

/// Identifies a routine started on the host.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

} // namespace Engine
