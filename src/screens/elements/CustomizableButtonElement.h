#pragma once
#include <functional>
#include <string>
#include <utility>

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Game::Scripts {

/// One button of a popup: its text, colour and click action.
struct CustomizableButtonParams {
    CustomizableButtonParams(std::string text, Engine::Color color, std::function<void()> action)
        : Text(std::move(text)), Color(color), Action(std::move(action)) {}

    std::string Text;
    Engine::Color Color;
    std::function<void()> Action;
};

/// A button whose text and colour code sets: the fill takes the colour, the border a darker shade.
class CustomizableButtonElement : public Engine::Behaviour {
public:
    std::string Text() const;
    /// Writes the text, and a physics step later lays out the text's parent again.
    void SetText(const std::string& text);
    /// The fill's colour.
    Engine::Color Color() const;
    /// Fill (r, g, b, 1) and border (0.7 r, 0.7 g, 0.7 b, 1); the alpha is ignored.
    void SetColor(Engine::Color color);
    Engine::Button* Button() const { return GetComponent<Engine::Button>(); }

    template <class V> void Fields(V& v) {
        v("_buttonText", _buttonText);
        v("_fillImage", _fillImage);
        v("_borderImage", _borderImage);
    }

private:
    Engine::Ref<Engine::Text> _buttonText;
    Engine::Ref<Engine::Image> _fillImage;
    Engine::Ref<Engine::Image> _borderImage;
};

} // namespace Game::Scripts
