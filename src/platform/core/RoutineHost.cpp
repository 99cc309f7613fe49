/*
 * Steps coroutines as tasks, each holding a stack of nested routines of which the top one runs.
 * Start runs a routine at once to its first wait; Arm records that wait, and the three per-phase
 * Resume calls later test the waits of their phase and advance the tasks that are ready. Stopping
 * a task only marks it done, because its frame may be executing; Compact removes marked tasks once
 * no step or pass is in progress and keeps them for reuse. The counts of fixed-step and
 * end-of-frame waits let those passes be skipped when nothing waits there.
 */
#include "platform/core/RoutineHost.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"

namespace Engine {
namespace {
constexpr double kTimeEpsilon = 1e-5;
}

struct RoutineHost::Task {
    std::uint64_t id;
    Behaviour* owner;
    std::vector<Routine> stack;
    YieldInstruction::Kind wait = YieldInstruction::Kind::NextFrame;
    double resumeAt = 0;
    // A frame, fixed-step or end-of-frame count, depending on the wait; the task resumes only once
    // that count has grown past it.
    std::uint64_t armedAt = 0;
    std::function<bool()> predicate;
    std::shared_ptr<AsyncOperation> async;
    bool running = false;
    bool done = false;
};

RoutineHost::RoutineHost() = default;
RoutineHost::~RoutineHost() = default;

RoutineHandle RoutineHost::Start(Routine routine, Behaviour* owner) {
    if (!routine) return {};
    std::unique_ptr<Task> task = TakeSpareTask();
    task->id = ++_nextId;
    task->owner = owner;
    // The count lets StopOwnedBy skip the scan for owners without routines; Kill writes to it, so
    // an owner must outlive its live tasks.
    if (owner) ++owner->_routineCount;
    task->stack.push_back(std::move(routine));
    Task* raw = task.get();
    _tasks.push_back(std::move(task));
    // raw stays valid even if this step starts or stops routines: tasks are held by pointer, and
    // nothing is removed while a step runs.
    Advance(*raw);
    if (raw->done) _dirty = true;
    return RoutineHandle{raw->id};
}

std::unique_ptr<RoutineHost::Task> RoutineHost::TakeSpareTask() {
    if (_spare.empty()) {
        auto task = std::make_unique<Task>();
        task->stack.reserve(4);
        return task;
    }
    std::unique_ptr<Task> task = std::move(_spare.back());
    _spare.pop_back();
    *task = Task{0, nullptr, std::move(task->stack)};
    return task;
}

void RoutineHost::SetWait(Task& task, YieldInstruction::Kind kind) {
    using Kind = YieldInstruction::Kind;
    // Only live tasks count: one stopped from inside its own step still arms its last wait.
    const auto count = [&](Kind counted, std::size_t& waits) {
        if (task.done) return;
        if (task.wait == counted) --waits;
        if (kind == counted) ++waits;
    };
    count(Kind::FixedUpdate, _fixedStepWaits);
    count(Kind::EndOfFrame, _endOfFrameWaits);
    task.wait = kind;
}

void RoutineHost::Kill(Task& task) {
    if (task.done) return;
    if (task.owner) --task.owner->_routineCount;
    // Must come before done is set: SetWait leaves the counts alone for done tasks, so a wait
    // count would stay too high.
    SetWait(task, YieldInstruction::Kind::NextFrame);
    task.done = true;
    _dirty = true;
}

void RoutineHost::Stop(RoutineHandle handle) {
    for (auto& task : _tasks)
        if (task->id == handle.id && !task->done) Kill(*task);
    // Inside a step or pass the task stays in place, marked, until a later Compact removes it.
    if (!_resuming) Compact();
}

void RoutineHost::StopOwnedBy(const Behaviour* owner) {
    if (!owner || owner->_routineCount == 0) return;
    for (auto& task : _tasks)
        if (task->owner == owner && !task->done) Kill(*task);
    if (!_resuming) Compact();
}

void RoutineHost::StopAll() {
    for (auto& task : _tasks)
        Kill(*task);
    if (!_resuming) Compact();
}

bool RoutineHost::IsRunning(RoutineHandle handle) const {
    return std::any_of(_tasks.begin(), _tasks.end(), [&](auto& t) { return t->id == handle.id && !t->done; });
}

std::size_t RoutineHost::liveCount() const {
    return static_cast<std::size_t>(
        std::count_if(_tasks.begin(), _tasks.end(), [](auto& t) { return !t->done; }));
}

void RoutineHost::Advance(Task& task) {
    task.running = true;
    ++_resuming;
    try {
        while (!task.stack.empty() && !task.done) {
            if (!task.stack.back().MoveNext()) {
                task.stack.pop_back(); // a finished child resumes its parent in the same frame
                continue;
            }
            YieldInstruction& wait = task.stack.back().Current();
            if (wait.kind == YieldInstruction::Kind::Nested) {
                // Moved out of the parent's promise so that the stack owns the child. An empty
                // child is not pushed, and the loop resumes the parent at once.
                Routine child = std::move(wait.nested);
                if (child) task.stack.push_back(std::move(child));
                continue;
            }
            Arm(task, wait);
            break;
        }
    } catch (const std::exception& error) {
        Debug::LogException(error);
        // An exception ends the whole chain: the parents of a failed child are dropped, not
        // resumed.
        task.stack.clear();
    } catch (...) {
        Debug::LogError("A routine ended with an unknown error.");
        task.stack.clear();
    }
    --_resuming;
    task.running = false;
    if (task.stack.empty()) Kill(task);
}

void RoutineHost::Arm(Task& task, YieldInstruction& wait) {
    using Kind = YieldInstruction::Kind;
    SetWait(task, wait.kind);
    task.armedAt = static_cast<std::uint64_t>(Time::frameCount);
    switch (wait.kind) {
    case Kind::Seconds:
        // At time 10 a wait of 0.5 gives 10.5, compared later with a tolerance of 0.00001.
        task.resumeAt = Time::time + wait.seconds;
        break;
    case Kind::RealtimeSeconds:
        task.resumeAt = Time::realtimeSinceStartup + wait.seconds;
        break;
    case Kind::Until:
        task.predicate = std::move(wait.predicate);
        break;
    case Kind::FixedUpdate:
        task.armedAt = _fixedSteps;
        break;
    case Kind::EndOfFrame:
        task.armedAt = _endOfFrames;
        break;
    case Kind::Async:
        task.async = std::move(wait.async);
        break;
    case Kind::NextFrame:
    case Kind::Nested:
        break;
    }
}

bool RoutineHost::IsReady(Task& task, Phase phase) const {
    using Kind = YieldInstruction::Kind;
    if (task.done || task.running) return false;
    switch (task.wait) {
    case Kind::FixedUpdate:
        // Armed at step count 7, the task resumes in the pass that raises the count to 8; armed
        // again during that pass, it waits for 9.
        return phase == Phase::FixedStep && task.armedAt < _fixedSteps;
    case Kind::EndOfFrame:
        return phase == Phase::EndOfFrame && task.armedAt < _endOfFrames;
    default:
        break;
    }
    // A wait armed in frame 12 is first tested in frame 13, even one of zero seconds.
    if (phase != Phase::Update || task.armedAt >= static_cast<std::uint64_t>(Time::frameCount)) return false;
    switch (task.wait) {
    case Kind::NextFrame:
        return true;
    case Kind::Seconds:
        return Time::time + kTimeEpsilon >= task.resumeAt;
    case Kind::RealtimeSeconds:
        return Time::realtimeSinceStartup + kTimeEpsilon >= task.resumeAt;
    case Kind::Until:
        return !task.predicate || task.predicate();
    case Kind::Async:
        return !task.async || task.async->isDone();
    default:
        return false;
    }
}

void RoutineHost::Resume(Phase phase) {
    ++_resuming;
    std::size_t count = _tasks.size(); // routines started during this pass wait for the next one
    for (std::size_t i = 0; i < count; ++i) {
        // Held by pointer, since a step may start routines and reallocate _tasks.
        Task* task = _tasks[i].get();
        bool ready = false;
        try {
            ready = IsReady(*task, phase);
        } catch (const std::exception& error) {
            Debug::LogException(error);
            Kill(*task);
        }
        if (!ready) continue;
        // Cleared before the step, because Advance may arm a new predicate or operation that must
        // survive.
        task->predicate = nullptr;
        task->async.reset();
        Advance(*task);
    }
    --_resuming;
    Compact();
}

void RoutineHost::ResumeFixedStep() {
    ++_fixedSteps;
    if (_fixedStepWaits > 0)
        Resume(Phase::FixedStep);
    else
        Compact(); // what the pass would have ended with
}

void RoutineHost::ResumeUpdate() {
    Resume(Phase::Update);
}

void RoutineHost::ResumeEndOfFrame() {
    ++_endOfFrames;
    if (_endOfFrameWaits > 0)
        Resume(Phase::EndOfFrame);
    else
        Compact(); // what the pass would have ended with
}

void RoutineHost::Compact() {
    if (!_dirty || _resuming) return;
    _dirty = false;
    std::size_t kept = 0;
    for (auto& task : _tasks) {
        if (task->done)
            _graveyard.push_back(std::move(task));
        else
            _tasks[kept++] = std::move(task);
    }
    _tasks.resize(kept);
    // Destroying frames runs their locals' destructors, which may start or stop routines.
    ++_resuming;
    // With _resuming raised, a destructor that stops a routine only marks it, so _graveyard does
    // not change under this loop.
    for (auto& task : _graveyard) {
        task->stack.clear();
        task->predicate = nullptr;
        task->async.reset();
    }
    // Kept for the next starts, stacks with their room.
    for (auto& task : _graveyard)
        _spare.push_back(std::move(task));
    _graveyard.clear();
    --_resuming;
    // Picks up tasks that those destructors ended; returns at once when there are none.
    Compact();
}

} // namespace Engine
