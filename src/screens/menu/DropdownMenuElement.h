#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace Game::Scripts {

/// A button that slides a container of buttons open by _changeAmount (canvas units) and back. The
/// button is not interactable while the container moves.
class DropdownMenuElement : public Engine::Behaviour {
public:
    static constexpr float SlideSeconds = 0.5f;

    /// Opens a closed dropdown and closes an open one.
    void OnClick();
    bool Opened() const { return _dropdownOpened; }

    void Awake() override;
    void OnEnable() override;

    template <class V> void Fields(V& v) {
        v("_dropdownButton", _dropdownButton);
        v("_buttonsContainer", _buttonsContainer);
        v("_changeAmount", _changeAmount);
        v("_buttons", _buttons);
    }

private:
    Engine::Ref<Engine::Button> _dropdownButton;
    Engine::Ref<Engine::RectTransform> _buttonsContainer;
    glm::vec2 _changeAmount{0.0f};
    std::vector<Engine::Ref<Engine::Button>> _buttons;
    bool _dropdownOpened = false;
    glm::vec2 _initialPosition{0.0f};
};

} // namespace Game::Scripts
