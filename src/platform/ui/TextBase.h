#pragma once
#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"

namespace Engine {

/// What every text component holds: the string shown, its font size and its colour. Drawing is
/// done by the UI renderer, which reads these; the components themselves only keep the data.
class TextBase : public Behaviour {
public:
    ~TextBase() override;

    const std::string& text() const { return _text; }
    void SetText(std::string_view text) { _text = text; }
    /// In points; the renderer maps points to pixels or scene units.
    float fontSize() const { return _fontSize; }
    void SetFontSize(float fontSize) { _fontSize = fontSize; }
    Color color() const { return _color; }
    void SetColor(Color color) { _color = color; }

    template <class V> void Fields(V& v) {
        v("text", _text);
        v("fontSize", _fontSize);
        v("color", _color);
    }

protected:
    TextBase() = default;

private:
    std::string _text;
    float _fontSize = 36.0f;
    Color _color = Color::white;
};

} // namespace Engine
