#pragma once
#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/reflection/EventList.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"

namespace Engine {

/// A clickable UI element: a click (pointer down and up over it) calls onClick while it is
/// interactable (its own switch and every CanvasGroup above it). Its target graphic (the graphic
/// on its object unless set) is tinted by its state: normal, pressed or disabled.
class Button final : public Behaviour,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IPointerExitHandler {
public:
    bool interactable = true;
    EventList<> onClick;
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::white;
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    /// Interactable and not inside a CanvasGroup that turns interaction off.
    bool IsInteractable() const;
    bool isPressed() const { return _pressed; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void LateUpdate() override;
    void OnDisable() override;

    template <class V> void Fields(V& v) {
        v("interactable", interactable);
        v("onClick", onClick);
        v("targetGraphic", targetGraphic);
        v("normalColor", normalColor);
        v("pressedColor", pressedColor);
        v("disabledColor", disabledColor);
    }

private:
    Graphic* Target() const;
    void ApplyTint();
    bool _pressed = false;
};

} // namespace Engine
