/*
 * Turns queued raw events into one consistent picture of input per frame. BeginFrame ages the
 * contacts of the last frame, clears the per-frame state, then applies each queued event or holds
 * it back for the next frame. Applying an event updates the contact list, the pointer, the key
 * bits and the pointer samples together. The settled sets record what may not change again this
 * frame, and they decide which events wait.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>

#include "platform/core/Loop.h"
#include "platform/input/Input.h"

namespace Engine {

InputSystem::InputSystem() {
    Input::multiTouchEnabled = true;
}

InputSystem* InputSystem::Instance() {
    return Loop::Exists() ? Loop::Instance().input() : nullptr;
}

void InputSystem::Queue(const InputEvent& event) {
    _queue.push_back(event);
}

void InputSystem::BeginFrame() {
    // Must come before the events: contacts that ended last frame stayed listed so that their
    // Ended or Canceled phase could be read for one frame.
    RetireEnded();
    _samples.clear();
    _down.reset();
    _up.reset();
    _settledKeys.reset();
    _settledContacts.clear();
    // Appends to _queue, so it has to finish before the loop below iterates over it. Script events
    // due now take effect this frame, after those already queued.
    _script.DeliverDue(*this);
    _waiting.clear();
    for (const InputEvent& event : _queue) {
        if (MustWait(event)) {
            _waiting.push_back(event);
            // Settling a waiting event makes later events of the same contact or key wait behind
            // it, which keeps their order.
            Settle(event);
        } else {
            Apply(event);
        }
    }
    // The held-back events become the head of the next frame's queue, ahead of anything queued
    // later. The applied ones are left in _waiting, which the next frame clears.
    _queue.swap(_waiting);
    _touches.clear();
    for (const Contact& contact : _contacts)
        _touches.push_back(contact.touch);
}

bool InputSystem::IsDown(const Contact& contact) {
    return contact.touch.phase != TouchPhase::Ended && contact.touch.phase != TouchPhase::Canceled;
}

void InputSystem::RetireEnded() {
    std::erase_if(_contacts, [](const Contact& c) { return !IsDown(c); });
    // Survivors start the frame as Stationary. Deltas are measured from frameStart, so moves from
    // x 10 to 13 and then to 18 in one frame give a delta of 8, not 5.
    for (Contact& contact : _contacts) {
        contact.touch.phase = TouchPhase::Stationary;
        contact.touch.deltaPosition = glm::vec2(0.0f);
        contact.frameStart = contact.touch.position;
    }
}

// Example: finger A lifts and finger B touches in the same frame. Lifting A, if it was primary and
// the last one down, settles Mouse0, so B's press waits and the game sees Mouse0 up in one frame
// and down in the next.
bool InputSystem::MustWait(const InputEvent& event) const {
    using Kind = InputEvent::Kind;
    if (event.kind == Kind::KeyDown || event.kind == Kind::KeyUp) return _settledKeys[Index(event.key)];
    const ContactKey key = KeyOf(event);
    if (std::find(_settledContacts.begin(), _settledContacts.end(), key) != _settledContacts.end())
        return true;
    // A new primary contact would press Mouse0 a second time this frame.
    return event.kind == Kind::ContactDown && !AnyDown() && _settledKeys[Index(KeyCode::Mouse0)];
}

void InputSystem::Settle(const InputEvent& event) {
    if (event.kind == InputEvent::Kind::KeyDown || event.kind == InputEvent::Kind::KeyUp)
        _settledKeys.set(Index(event.key));
    else
        _settledContacts.push_back(KeyOf(event));
}

void InputSystem::Apply(const InputEvent& event) {
    using Kind = InputEvent::Kind;
    switch (event.kind) {
    case Kind::ContactDown:
        Press(event);
        return;
    case Kind::ContactMove:
        if (Contact* contact = Find(KeyOf(event)); contact && event.position) Move(*contact, *event.position);
        return;
    case Kind::ContactUp:
    case Kind::ContactCancel:
        if (Contact* contact = Find(KeyOf(event))) Lift(*contact, event);
        return;
    case Kind::Hover:
        if (event.position) Hover(*event.position);
        return;
    case Kind::KeyDown:
    case Kind::KeyUp:
        SetKey(event.key, event.kind == Kind::KeyDown);
        return;
    }
}

void InputSystem::Press(const InputEvent& event) {
    const ContactKey key = KeyOf(event);
    // A contact that is already listed, or a press without a position, is dropped.
    if (Find(key) || !event.position) return;
    // Primary is decided once, at the press. If the first finger lifts while a second stays down,
    // the second does not take over the pointer or Mouse0.
    const bool primary = !AnyDown();
    // An ignored contact is never stored, so its later moves and its lift find nothing and have no
    // effect.
    if (!primary && !Input::multiTouchEnabled) return;
    Contact contact{key, Touch{FreeFingerId(), *event.position, glm::vec2(0.0f), TouchPhase::Began},
                    *event.position, primary};
    _contacts.push_back(contact);
    _samples.push_back({contact.touch.fingerId, PointerPhase::Down, contact.touch.position});
    // Makes a move later in this frame wait, so the Began phase is not overwritten by Moved.
    _settledContacts.push_back(key);
    if (primary) {
        _pointerPosition = contact.touch.position;
        SetKey(KeyCode::Mouse0, true);
    }
}

void InputSystem::Move(Contact& contact, glm::vec2 position) {
    if (!IsDown(contact) || position == contact.touch.position) return;
    contact.touch.position = position;
    contact.touch.deltaPosition = position - contact.frameStart;
    contact.touch.phase = TouchPhase::Moved;
    _samples.push_back({contact.touch.fingerId, PointerPhase::Move, position});
    if (contact.primary) _pointerPosition = position;
}

void InputSystem::Lift(Contact& contact, const InputEvent& event) {
    if (!IsDown(contact)) return;
    if (event.position) {
        contact.touch.position = *event.position;
        contact.touch.deltaPosition = *event.position - contact.frameStart;
    }
    contact.touch.phase =
        event.kind == InputEvent::Kind::ContactCancel ? TouchPhase::Canceled : TouchPhase::Ended;
    _samples.push_back({contact.touch.fingerId, PointerPhase::Up, contact.touch.position});
    _settledContacts.push_back(contact.key);
    if (contact.primary) {
        _pointerPosition = contact.touch.position;
        SetKey(KeyCode::Mouse0, false);
    }
}

void InputSystem::Hover(glm::vec2 position) {
    if (!AnyDown()) _pointerPosition = position;
}

// A change to the state the key already has records no edge and does not settle the key, so a
// repeated down cannot delay a real release.
void InputSystem::SetKey(KeyCode key, bool held) {
    const std::size_t i = Index(key);
    if (_held[i] == held) return;
    _held[i] = held;
    (held ? _down : _up).set(i);
    _settledKeys.set(i);
}

InputSystem::Contact* InputSystem::Find(const ContactKey& key) {
    for (Contact& contact : _contacts)
        if (contact.key == key) return &contact;
    return nullptr;
}

bool InputSystem::AnyDown() const {
    return std::any_of(_contacts.begin(), _contacts.end(), [](const Contact& c) { return IsDown(c); });
}

// Ended contacts still count until RetireEnded removes them, so an id is not reused while its old
// touch is visible. With ids 0 and 2 taken this returns 1.
int InputSystem::FreeFingerId() const {
    for (int id = 0;; ++id)
        if (std::none_of(_contacts.begin(), _contacts.end(),
                         [id](const Contact& c) { return c.touch.fingerId == id; }))
            return id;
}

} // namespace Engine
