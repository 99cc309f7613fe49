/*
 * Renders a place by recursing to the root first, so the text grows from left to right.
 */
#include "platform/reflection/FieldPlace.h"

namespace Engine::Reflection {

std::string FieldPlace::ToString() const {
    std::string out;
    Append(out);
    return out;
}

void FieldPlace::Append(std::string& out) const {
    if (_parent) _parent->Append(out);
    if (_isIndex) {
        out += '[';
        out += std::to_string(_index);
        out += ']';
        return;
    }
    if (_name.empty()) return;
    // Under an empty root, "speed" gets no leading dot.
    if (!out.empty()) out += '.';
    out += _name;
}

} // namespace Engine::Reflection
