#pragma once
#include <bitset>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/EngineSystem.h"
#include "platform/input/InputEvent.h"
#include "platform/input/KeyCode.h"
#include "platform/input/PointerSample.h"
#include "platform/input/ScriptedInput.h"
#include "platform/input/Touch.h"

namespace Engine {

/// The engine's input, one per engine (a system of the frame loop, which calls BeginFrame before
/// Update): the queue the sources feed (SDL events through FeedSdlEvent,
/// the scripted source), and the state of the current frame that Input reads: touches, the primary
/// pointer, keys, and the pointer samples the UI dispatches.
///
/// Every contact is a touch. The first contact down while no other is (the primary one) also moves
/// the primary pointer and holds Mouse0; with no contact down, the mouse's hover moves the pointer.
/// With Input::multiTouchEnabled off, a contact that goes down while another is down is ignored
/// until it lifts. A contact or key changes at most once a frame: an event that would change it a
/// second time waits for the next frame, and so do the later events of that contact or key, so a
/// press and a release in one frame are seen down in that frame and up in the next.
class InputSystem final : public EngineSystem {
public:
    /// Input::multiTouchEnabled starts on with every engine.
    InputSystem();
    const char* name() const override { return "the input system"; }

    /// The running engine's input system, or null.
    static InputSystem* Instance();

    /// Adds a source's event; it takes effect at a coming BeginFrame.
    void Queue(const InputEvent& event);
    /// The scripted source, read at every BeginFrame.
    ScriptedInput& script() { return _script; }

    /// Starts the input phase of a frame: drops the touches that ended in the last frame, takes the
    /// script's due events and applies the queued events. Once per frame, before Update.
    void BeginFrame();

    /// This frame's touches, in the order they began.
    const std::vector<Touch>& touches() const { return _touches; }
    /// Screen pixels, origin bottom-left.
    glm::vec2 pointerPosition() const { return _pointerPosition; }
    /// Held now; went down this frame; went up this frame.
    bool GetKey(KeyCode key) const { return _held[Index(key)]; }
    bool GetKeyDown(KeyCode key) const { return _down[Index(key)]; }
    bool GetKeyUp(KeyCode key) const { return _up[Index(key)]; }
    /// This frame's pointer events in the order they happened, for the UI's pointer dispatch.
    const std::vector<PointerSample>& pointerSamples() const { return _samples; }

private:
    struct ContactKey {
        ContactSource source;
        std::int64_t device;
        std::int64_t id;
        bool operator==(const ContactKey&) const = default;
    };
    struct Contact {
        ContactKey key;
        Touch touch;
        glm::vec2 frameStart;
        bool primary;
    };

    static std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key); }
    static ContactKey KeyOf(const InputEvent& event) { return {event.source, event.device, event.contact}; }
    static bool IsDown(const Contact& contact);

    void RetireEnded();
    bool MustWait(const InputEvent& event) const;
    void Settle(const InputEvent& event);
    void Apply(const InputEvent& event);
    void Press(const InputEvent& event);
    void Move(Contact& contact, glm::vec2 position);
    void Lift(Contact& contact, const InputEvent& event);
    void Hover(glm::vec2 position);
    void SetKey(KeyCode key, bool held);
    Contact* Find(const ContactKey& key);
    bool AnyDown() const;
    int FreeFingerId() const;

    ScriptedInput _script;
    std::vector<InputEvent> _queue;
    std::vector<InputEvent> _waiting;
    std::vector<Contact> _contacts;
    std::vector<Touch> _touches;
    std::vector<PointerSample> _samples;
    glm::vec2 _pointerPosition{0.0f};
    std::bitset<kKeyCodeCount> _held;
    std::bitset<kKeyCodeCount> _down;
    std::bitset<kKeyCodeCount> _up;
    /// Keys and contacts that changed this frame, or have an event waiting for the next one.
    std::bitset<kKeyCodeCount> _settledKeys;
    std::vector<ContactKey> _settledContacts;
};

} // namespace Engine
