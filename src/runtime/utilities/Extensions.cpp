/*
 * Resolves engine objects to their scene object, destroys them, tests layer masks, and reads or
 * writes one of three text elements. Both text functions pick their target through Selected, so
 * they agree on which element a mode means.
 */
#include "runtime/utilities/Extensions.h"

#include <cstdint>

namespace TovGenerics::Utilities::Extensions {
namespace {

/// Element is TextBase or const TextBase, so one switch serves both the writing and the reading side.
template <class Element, class Ui, class Styled, class World>
Element* Selected(TextElementMode mode, Ui* uiText, Styled* styledText, World* worldText) {
    switch (mode) {
    case TextElementMode::EngineUiText:
        return uiText;
    case TextElementMode::PackageUiText:
        return styledText;
    case TextElementMode::PackageSceneText:
        return worldText;
    }
    // Reached when mode holds a value outside the enumerators, such as one cast from an integer.
    return nullptr;
}

} // namespace

Engine::GameObject* AsGameObject(Engine::Object* obj) {
    // A null obj fails both casts and falls through to null.
    if (auto* gameObject = dynamic_cast<Engine::GameObject*>(obj)) return gameObject;
    if (auto* component = dynamic_cast<Engine::Component*>(obj)) return component->gameObject();
    return nullptr;
}

void GODemolish(Engine::GameObject* obj) {
    Engine::Object::Destroy(obj);
}

void GODemolish(Engine::Component* obj) {
    if (obj) Engine::Object::Destroy(obj->gameObject());
}

bool Includes(int layerMask, int layer) {
    // Shifting a 32-bit value by a negative count or by 32 or more is undefined, so such layers
    // stop here.
    if (layer < 0 || layer > 31) return false;
    // Mask 5 (binary 101) with layer 2 gives 5 >> 2 = 1, so true; layer 1 gives 2, whose low bit
    // is 0, so false.
    return (static_cast<std::uint32_t>(layerMask) >> layer & 1u) != 0;
}

void SetText(TextElementMode mode, std::string_view text, Engine::Text* uiText,
             Engine::StyledText* styledText, Engine::WorldText* worldText) {
    if (auto* element = Selected<Engine::TextBase>(mode, uiText, styledText, worldText))
        element->SetText(text);
}

std::optional<std::string> GetText(TextElementMode mode, const Engine::Text* uiText,
                                   const Engine::StyledText* styledText, const Engine::WorldText* worldText) {
    const auto* element = Selected<const Engine::TextBase>(mode, uiText, styledText, worldText);
    // No value means no element; an element with empty text still yields a string.
    if (!element) return std::nullopt;
    return element->text();
}

} // namespace TovGenerics::Utilities::Extensions
