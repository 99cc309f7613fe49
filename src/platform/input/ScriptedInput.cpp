/*
 * Holds scripted input until its time comes, then passes it to the InputSystem queue that the
 * other sources use. The public calls each build one or two events stamped with a ScriptTime and
 * append them to a pending list. DeliverDue goes through that list once a frame and hands over
 * what is due.
 */
#include "platform/input/ScriptedInput.h"

#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"

namespace Engine {
namespace {
// Frame times add up in floating point: 5 frames of 0.02 s may read 0.09999999.
constexpr double kTimeEpsilon = 1e-9;
} // namespace

ScriptTime ScriptTime::NextFrame() {
    return Frame(Time::frameCount + 1);
}

// Both tests use >=, so an event scheduled for a frame or time already past is delivered at the
// next chance instead of being lost.
bool ScriptTime::IsDue() const {
    if (_inSeconds) return Time::realtimeSinceStartup + kTimeEpsilon >= _at;
    return Time::frameCount >= _at;
}

void ScriptedInput::Schedule(ScriptTime when, InputEvent::Kind kind, int finger,
                             std::optional<glm::vec2> position) {
    InputEvent event;
    event.kind = kind;
    event.source = ContactSource::Script;
    event.contact = finger;
    event.position = position;
    _pending.push_back({when, event});
}

// The contact fields keep their defaults, because the input system matches key events by key
// alone.
void ScriptedInput::ScheduleKey(ScriptTime when, InputEvent::Kind kind, KeyCode key) {
    InputEvent event;
    event.kind = kind;
    event.key = key;
    _pending.push_back({when, event});
}

void ScriptedInput::Press(ScriptTime when, glm::vec2 position, int finger) {
    Schedule(when, InputEvent::Kind::ContactDown, finger, position);
}

void ScriptedInput::Move(ScriptTime when, glm::vec2 position, int finger) {
    Schedule(when, InputEvent::Kind::ContactMove, finger, position);
}

void ScriptedInput::Release(ScriptTime when, int finger) {
    Schedule(when, InputEvent::Kind::ContactUp, finger, std::nullopt);
}

void ScriptedInput::Cancel(ScriptTime when, int finger) {
    Schedule(when, InputEvent::Kind::ContactCancel, finger, std::nullopt);
}

void ScriptedInput::Tap(ScriptTime when, glm::vec2 position, int finger) {
    // The press must be scheduled first: a release delivered before it would find no contact and
    // be dropped, leaving the finger down.
    Press(when, position, finger);
    Release(when, finger);
}

void ScriptedInput::PressKey(ScriptTime when, KeyCode key) {
    ScheduleKey(when, InputEvent::Kind::KeyDown, key);
}

void ScriptedInput::ReleaseKey(ScriptTime when, KeyCode key) {
    ScheduleKey(when, InputEvent::Kind::KeyUp, key);
}

void ScriptedInput::DeliverDue(InputSystem& input) {
    // Compacts in place and keeps the order. With A and C due out of A, B, C, D, B moves to slot
    // 0, D to slot 1, and the last two slots are erased.
    std::size_t kept = 0;
    for (Scheduled& s : _pending) {
        if (s.when.IsDue())
            input.Queue(s.event);
        else
            _pending[kept++] = s;
    }
    // erase rather than resize, since Scheduled has no default constructor.
    _pending.erase(_pending.begin() + static_cast<std::ptrdiff_t>(kept), _pending.end());
}

} // namespace Engine
