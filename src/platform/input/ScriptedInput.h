#pragma once
#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/InputEvent.h"
#include "platform/input/KeyCode.h"

namespace Engine {

class InputSystem;

/// When a scripted event is delivered: at the start of a frame (Time::frameCount; the first frame is
/// 1), or in the first frame whose Time::realtimeSinceStartup reaches a time, in seconds of the
/// engine's clock (the manual clock in tests and bots).
class ScriptTime {
public:
    static ScriptTime Frame(int frame) { return ScriptTime(false, frame); }
    static ScriptTime Seconds(double seconds) { return ScriptTime(true, seconds); }
    /// The coming frame.
    static ScriptTime NextFrame();

    bool IsDue() const;

private:
    ScriptTime(bool inSeconds, double at) : _inSeconds(inSeconds), _at(at) {}
    bool _inSeconds;
    double _at;
};

/// Input played from a script, for tests and the autoplay bot: numbered fingers pressed, moved and
/// released at positions (screen pixels, origin bottom-left), and keys, each at a ScriptTime. At the
/// start of every frame the input system takes the due events, in the order they were scheduled,
/// down the same path as SDL's events. A finger is a touch like any other.
class ScriptedInput {
public:
    void Press(ScriptTime when, glm::vec2 position, int finger = 0);
    void Move(ScriptTime when, glm::vec2 position, int finger = 0);
    /// Lifts the finger where it is.
    void Release(ScriptTime when, int finger = 0);
    /// The system took the touch away (phase Canceled).
    void Cancel(ScriptTime when, int finger = 0);
    /// Press and release at once: the finger is down in the frame this is due and up in the next.
    void Tap(ScriptTime when, glm::vec2 position, int finger = 0);
    void PressKey(ScriptTime when, KeyCode key);
    void ReleaseKey(ScriptTime when, KeyCode key);

    /// True while some scheduled event has not been delivered.
    bool HasPending() const { return !_pending.empty(); }
    /// Forgets every event not delivered yet.
    void Clear() { _pending.clear(); }

    /// Queues the due events into the system (InputSystem::BeginFrame calls it).
    void DeliverDue(InputSystem& input);

private:
    struct Scheduled {
        ScriptTime when;
        InputEvent event;
    };
    void Schedule(ScriptTime when, InputEvent::Kind kind, int finger, std::optional<glm::vec2> position);
    void ScheduleKey(ScriptTime when, InputEvent::Kind kind, KeyCode key);

    std::vector<Scheduled> _pending;
};

} // namespace Engine
