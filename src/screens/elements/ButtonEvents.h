#pragma once
#include "platform/core/Behaviour.h"
#include "platform/reflection/EventList.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEvents.h"

namespace Game::Scripts {

/// Scene-wired pointer events of the button on the same object, raised only while that button is
/// enabled and interactable. Leaving the button while pressed raises Cancel before PointerExit.
class ButtonEvents : public Engine::Behaviour,
                     public Engine::IPointerEnterHandler,
                     public Engine::IPointerExitHandler,
                     public Engine::IPointerDownHandler,
                     public Engine::IPointerUpHandler {
public:
    Engine::EventList<> PointerEnter;
    Engine::EventList<> PointerExit;
    Engine::EventList<> PointerDown;
    Engine::EventList<> PointerUp;
    Engine::EventList<> Cancel;

    void OnPointerEnter(Engine::PointerEventData& data) override;
    void OnPointerExit(Engine::PointerEventData& data) override;
    void OnPointerDown(Engine::PointerEventData& data) override;
    void OnPointerUp(Engine::PointerEventData& data) override;
    /// Raises Cancel.
    void OnCancel();

    void Awake() override;

    template <class V> void Fields(V& v) {
        v("PointerEnter", PointerEnter);
        v("PointerExit", PointerExit);
        v("PointerDown", PointerDown);
        v("PointerUp", PointerUp);
        v("Cancel", Cancel);
    }

private:
    bool Active() const;

    Engine::Ref<Engine::Button> _button;
    bool _pointerEntered = false;
    bool _pointerDown = false;
};

} // namespace Game::Scripts
