#pragma once
#include <memory>
#include <vector>

#include "platform/core/Routine.h"

namespace Engine {

class Behaviour;

/// Runs routines on the frame loop. A routine runs at once up to its first wait; then each phase
/// of the frame resumes the routines whose wait is over. Nested routines run on the same task and
/// resume their parent in the frame they end. No allocation per frame once started.
class RoutineHost {
public:
    RoutineHost();
    RoutineHost(const RoutineHost&) = delete;
    RoutineHost& operator=(const RoutineHost&) = delete;
    ~RoutineHost();

    /// owner may be null (the routine then runs until it ends or is stopped).
    RoutineHandle Start(Routine routine, Behaviour* owner);
    /// Stops the routine; one that is running now stops when it next suspends.
    void Stop(RoutineHandle handle);
    void StopOwnedBy(const Behaviour* owner);
    void StopAll();
    bool IsRunning(RoutineHandle handle) const;
    std::size_t liveCount() const;

    // Frame phases, called by the Loop.
    void ResumeFixedStep();
    void ResumeUpdate();
    void ResumeEndOfFrame();

private:
    struct Task;
    enum class Phase { FixedStep, Update, EndOfFrame };

    void Advance(Task& task);
    /// Every change of a task's wait goes through here, keeping the counts below.
    void SetWait(Task& task, YieldInstruction::Kind kind);
    void Arm(Task& task, YieldInstruction& wait);
    bool IsReady(Task& task, Phase phase) const;
    void Resume(Phase phase);
    void Compact();
    void Kill(Task& task);
    /// An ended task to reuse, or a new one.
    std::unique_ptr<Task> TakeSpareTask();

    std::vector<std::unique_ptr<Task>> _tasks;
    std::vector<std::unique_ptr<Task>> _graveyard;
    std::vector<std::unique_ptr<Task>> _spare;
    std::uint64_t _nextId = 0;
    std::uint64_t _fixedSteps = 0;
    std::uint64_t _endOfFrames = 0;
    /// Live tasks waiting for the fixed step and for the end of the frame: without any, those
    /// phases skip the pass over every task.
    std::size_t _fixedStepWaits = 0;
    std::size_t _endOfFrameWaits = 0;
    int _resuming = 0;
    bool _dirty = false;
};

} // namespace Engine
