#pragma once
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/ui/PointerEvents.h"

namespace Engine {

class Graphic;
class Transform;

/// The UI's pointer dispatch for the running engine (a system of the frame loop, which hands it
/// the input system's pointer samples of each frame, in order, through ProcessPointer, before
/// Update); tests call it directly.
/// A sample is hit-tested against the canvases, highest sorting order first and, inside one, the
/// last-drawn raycast target first: the top-most target takes the event and hides what is behind
/// it. Events go to the nearest live handler on the target or its ancestors: enter and exit as the
/// pointer moves between objects, down and up, click when the pointer goes up over what it went
/// down on, begin drag / drag / end drag once it moved dragThreshold pixels while down. A finger
/// that lifts also exits.
class EventSystem final : public EngineSystem {
public:
    EventSystem() = default;
    const char* name() const override { return "the UI event system"; }

    /// The running engine's event system; null when there is none.
    static EventSystem* current();

    /// Pixels a pressed pointer must move before a drag begins.
    float dragThreshold = 10.0f;

    void ProcessPointer(const PointerSample& sample);
    /// The top-most raycast target under a screen point; null when there is none.
    Graphic* Raycast(glm::vec2 screen);
    /// Whether a pointer (any, with -2) is over a raycast target.
    bool IsPointerOverGameObject(int pointerId = -2) const;

private:
    struct Pointer {
        PointerEventData data;
        Ref<GameObject> hovered;
        Ref<GameObject> clickTarget;
        bool pressed = false;
    };
    Pointer& PointerFor(int id);
    Graphic* RaycastTree(const Transform& node, glm::vec2 screen);
    void Hover(Pointer& pointer, GameObject* hit);
    void Press(Pointer& pointer, GameObject* hit);
    void Move(Pointer& pointer);
    void Release(Pointer& pointer, GameObject* hit);

    std::vector<Pointer> _pointers;
    std::vector<Graphic*> _scratch;
    std::vector<class Canvas*> _canvases;
};

} // namespace Engine
