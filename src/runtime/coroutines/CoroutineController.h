#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "runtime/coroutines/TovCoroutine.h"

namespace Tovane::Coroutines {

/// The process-wide scheduler of keyed routines and delayed actions, all hosted by the coroutine worker.
/// A keyed routine is registered under a string key from its start until it ends or is stopped; its
/// first step runs on a later frame than the start. Misuse is logged (at Error, visible while
/// TovLog::IsDebugModeOn) and the call returns. An empty key stands for "no key". Main thread only.
class CoroutineController {
public:
    using Action = std::function<void()>;
    using Predicate = std::function<bool()>;
    using FinishedCallback = TovCoroutine::FinishedCallback;
    /// Key (ordinal) to registered routine.
    using Table = std::map<std::string, std::shared_ptr<TovCoroutine>, std::less<>>;

    CoroutineController() = delete;

    /// Starts the routine under its generated key (see GenerateKey).
    static void StartCoroutine(Engine::Routine routine, bool overrideIfExists = false,
                               FinishedCallback onFinished = {});
    /// Starts the routine under key (empty: the generated key). A registered key is refused (logged)
    /// unless overrideIfExists, which stops the registered routine first. onFinished(isStopped) runs when
    /// the routine ends or, after a stop, when it next resumes.
    static void StartCoroutine(Engine::Routine routine, std::string_view key, bool overrideIfExists = false,
                               FinishedCallback onFinished = {});
    /// The same; keeps a text literal key from converting to the bool of the form above. Null: no key.
    static void StartCoroutine(Engine::Routine routine, const char* key, bool overrideIfExists = false,
                               FinishedCallback onFinished = {});

    /// Unregisters the routine at once (CoroutineFinished with isStopped true); it stops stepping when it
    /// next resumes. An unregistered key is logged.
    static void StopCoroutine(std::string_view key);
    /// Stops the routine registered under this routine's generated key; nothing for an empty routine.
    static void StopCoroutine(const Engine::Routine& routine);
    static bool IsCoroutineRunning(std::string_view key);
    static bool IsCoroutineRunning(const Engine::Routine& routine);

    /// Runs the action once after time seconds, real time unless ignoreTimeScale is false. Without a key
    /// a plain routine on the worker (not registered, cannot be stopped); with one a guarded keyed start.
    static void DoAfterGivenTime(float time, Action action, std::string_view key = {},
                                 bool overrideIfExists = false, bool ignoreTimeScale = true);
    /// Runs the action once after one fixed time step (Time::fixedDeltaTime at the call). A key must
    /// not be registered: that throws std::invalid_argument and nothing starts.
    static void DoAfterFixedUpdate(Action action, std::string_view key = {}, bool ignoreTimeScale = true);
    /// Runs the action (if any) once, on the first frame after the call on which the predicate holds.
    /// A key must not be registered: that throws std::invalid_argument and nothing starts.
    static void DoAfterCondition(Predicate predicate, Action action, std::string_view key = {});

    /// The same for every invocation of one routine definition, different between definitions (valid
    /// for one run of the process); empty for an empty routine.
    static std::string GenerateKey(const Engine::Routine& routine);
    /// The registered keyed routines.
    static const Table& Coroutines();

    /// Raised after a keyed routine is registered.
    static inline Engine::Event<TovCoroutine&> CoroutineStarted;
    /// Raised when a keyed routine leaves the table: (routine, isStopped).
    static inline Engine::Event<TovCoroutine&, bool> CoroutineFinished;

private:
    friend class CoroutineWorker;

    /// The unguarded start. Throws std::invalid_argument when the key is registered.
    static void StartUnguarded(std::string_view key, Engine::Routine routine, FinishedCallback onFinished);
    /// The worker's routines died with it: forget them.
    static void OnWorkerDestroyed();
    /// Deactivating the worker's object killed its routines: each key is stopped as by StopCoroutine.
    static void OnWorkerDeactivated();
    /// Runs a delay routine: keyless on the worker, else through the unguarded start.
    static void StartDelay(Engine::Routine routine, std::string_view key);
};

} // namespace Tovane::Coroutines
