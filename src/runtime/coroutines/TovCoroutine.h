#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Routine.h"

namespace Tovane::Coroutines {

/// One keyed routine: wraps a routine, steps it by hand on the coroutine worker and tells once how it
/// ended. Shared: the scheduler's table and the running wrapper both hold it.
class TovCoroutine : public std::enable_shared_from_this<TovCoroutine> {
public:
    /// Takes isStopped: false when the routine ran to its end.
    using FinishedCallback = std::function<void(bool)>;
    /// Room given to a new key's text, so that a longer key on reuse seldom needs more: most keys
    /// are a name and an instance id.
    static constexpr std::size_t KeyRoom = 48;

    /// (key, routine, callback). Reuses one whose wrapper ended and that nobody held any more.
    static std::shared_ptr<TovCoroutine> Create(std::string_view key, Engine::Routine routine,
                                                FinishedCallback callback);
    /// (routine, callback): no key.
    static std::shared_ptr<TovCoroutine> Create(Engine::Routine routine, FinishedCallback callback);

    /// (routine, isStopped); raised once, when the wrapper ends, after Callback.
    Engine::Event<TovCoroutine&, bool> Finished;
    /// Called once when the wrapper ends; may be empty.
    FinishedCallback Callback;
    std::string Key;

    /// Sets running and hands the wrapper to the worker. The wrapped routine's first step runs on the
    /// next frame at the earliest. False, and not running, when the worker refuses it (logged).
    bool Start();
    /// Sets stopped and clears running. Takes effect when the wrapper next resumes: the wrapped routine
    /// is not stepped again and the wrapper ends with isStopped true. A registered routine stopped here
    /// rather than through the scheduler leaves the table then (CoroutineFinished with isStopped true).
    void Stop();
    /// While paused the wrapper waits frame by frame without stepping the wrapped routine.
    void Pause() { _paused = true; }
    void Resume() { _paused = false; }

    bool Running() const { return _running; }
    bool Paused() const { return _paused; }

    /// Frees the ended ones kept for reuse (the worker that ran them is gone).
    static void ReleaseSpares();

private:
    TovCoroutine(std::string_view key, Engine::Routine routine, FinishedCallback callback);
    /// Drops what the ended run held and keeps this for the next Create.
    static void Keep(std::shared_ptr<TovCoroutine> ended);

    /// keepAlive holds this object for as long as the wrapper runs.
    Engine::Routine Wrapper(std::shared_ptr<TovCoroutine> keepAlive);
    /// Steps the innermost unfinished routine; its wait, or null once the wrapped routine has ended.
    Engine::YieldInstruction* Step();
    /// Runs the wrapped routine's next step; false when it has ended or failed (then stopped is set).
    bool MoveNext(Engine::Routine& routine);
    void Finish();

    Engine::Routine _routine;
    /// Routines the wrapped one waits on, innermost last. Stepped here rather than by the engine so
    /// that stop and pause reach into them.
    std::vector<Engine::Routine> _nested;
    bool _running = false;
    bool _paused = false;
    bool _stopped = false;
};

} // namespace Tovane::Coroutines
