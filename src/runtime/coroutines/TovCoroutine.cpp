#include "runtime/coroutines/TovCoroutine.h"

#include <exception>

#include "platform/core/Debug.h"
#include "runtime/coroutines/CoroutineWorker.h"

namespace Tovane::Coroutines {

namespace {
// Keyed routines start for every bullet: ended ones are reused, key room and all.
std::vector<std::shared_ptr<TovCoroutine>> spares;
} // namespace

std::shared_ptr<TovCoroutine> TovCoroutine::Create(std::string_view key, Engine::Routine routine,
                                                   FinishedCallback callback) {
    if (spares.empty())
        return std::shared_ptr<TovCoroutine>(new TovCoroutine(key, std::move(routine), std::move(callback)));
    std::shared_ptr<TovCoroutine> reused = std::move(spares.back());
    spares.pop_back();
    reused->Callback = std::move(callback);
    reused->Key.assign(key);
    reused->_routine = std::move(routine);
    reused->_running = reused->_paused = reused->_stopped = false;
    return reused;
}

std::shared_ptr<TovCoroutine> TovCoroutine::Create(Engine::Routine routine, FinishedCallback callback) {
    return Create(std::string_view(), std::move(routine), std::move(callback));
}

TovCoroutine::TovCoroutine(std::string_view key, Engine::Routine routine, FinishedCallback callback)
    : Callback(std::move(callback)), _routine(std::move(routine)) {
    Key.reserve(KeyRoom);
    Key.assign(key);
}

void TovCoroutine::Keep(std::shared_ptr<TovCoroutine> ended) {
    // Frames and callbacks may hold anything: they go now, not at the next start.
    ended->Callback = nullptr;
    ended->_routine = {};
    ended->_nested.clear();
    ended->Finished.Clear();
    spares.push_back(std::move(ended));
}

void TovCoroutine::ReleaseSpares() {
    spares.clear();
}

bool TovCoroutine::Start() {
    _running = true;
    if (!CoroutineWorker::Instance()->StartCoroutine(Wrapper(shared_from_this()))) _running = false;
    return _running;
}

void TovCoroutine::Stop() {
    _stopped = true;
    _running = false;
}

Engine::Routine TovCoroutine::Wrapper(std::shared_ptr<TovCoroutine> keepAlive) {
    co_yield nullptr; // never step the wrapped routine inside the start call
    while (_running) {
        if (_paused) {
            co_yield nullptr;
            continue;
        }
        Engine::YieldInstruction* wait = Step();
        if (!wait) {
            _running = false;
            break;
        }
        co_yield std::move(*wait); // the wrapped routine's own wait applies to the wrapper
    }
    Finish();
    if (keepAlive.use_count() == 1) Keep(std::move(keepAlive));
}

Engine::YieldInstruction* TovCoroutine::Step() {
    for (;;) {
        Engine::Routine& current = _nested.empty() ? _routine : _nested.back();
        if (!MoveNext(current)) {
            if (_stopped || _nested.empty()) return nullptr;
            _nested.pop_back(); // a finished nested routine resumes its parent in the same frame
            continue;
        }
        Engine::YieldInstruction& wait = current.Current();
        if (wait.kind != Engine::YieldInstruction::Kind::Nested) return &wait;
        if (wait.nested) _nested.push_back(std::move(wait.nested));
    }
}

bool TovCoroutine::MoveNext(Engine::Routine& routine) {
    // A failed routine ends as stopped, so that it leaves the scheduler instead of staying
    // registered as running.
    try {
        return routine.MoveNext();
    } catch (const std::exception& error) {
        Engine::Debug::LogException(error);
    } catch (...) {
        Engine::Debug::LogError("A routine ended with an unknown error.");
    }
    _stopped = true;
    return false;
}

void TovCoroutine::Finish() {
    // The key is still registered during the callback (not running): it leaves the table on Finished.
    if (Callback) Callback(_stopped);
    if (Finished.HasSubscribers()) Finished.Raise(*this, _stopped);
}

} // namespace Tovane::Coroutines
