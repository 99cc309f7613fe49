#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/StyledText.h"
#include "platform/ui/Text.h"
#include "platform/ui/WorldText.h"
#include "runtime/utilities/TextElementMode.h"

/// Null-safe helpers for engine objects and callbacks.
namespace TovGenerics::Utilities::Extensions {

/// A raw pointer cannot tell that its object was destroyed; hold an Engine::Ref for that.
template <class T> bool IsNull(const T* obj) {
    return obj == nullptr;
}
/// True when the reference is empty or its object was destroyed.
template <class T> bool IsNull(const Engine::Ref<T>& obj) {
    return !obj;
}
template <class Signature> bool IsNull(const std::function<Signature>& action) {
    return !action;
}

/// Calls the action with the arguments unless it is empty.
template <class... Args, class... A>
void SafeInvoke(const std::function<void(Args...)>& action, A&&... args) {
    if (action) action(std::forward<A>(args)...);
}
/// Raises the event (nothing happens without subscribers).
template <class... Args, class... A> void SafeInvoke(const Engine::Event<Args...>& action, A&&... args) {
    action.Raise(std::forward<A>(args)...);
}

/// The component held in the cache slot while it lives; otherwise looks up a T on obj, stores it in
/// the slot and returns it (null when obj is null or has none).
template <class T> T* CacheComponent(const Engine::GameObject* obj, Engine::Ref<T>& component) {
    if (component) return component.get();
    component = obj ? obj->GetComponent<T>() : nullptr;
    return component.get();
}

/// The object itself for a scene object, its scene object for a component; null otherwise.
Engine::GameObject* AsGameObject(Engine::Object* obj);

/// The T on the same scene object as obj (a scene object or a component); null otherwise.
template <class T> T* AsComponent(Engine::Object* obj) {
    Engine::GameObject* gameObject = AsGameObject(obj);
    return gameObject ? gameObject->GetComponent<T>() : nullptr;
}

/// Destroys the scene object (for a component, the one carrying it) at the end of the frame.
void GODemolish(Engine::GameObject* obj);
void GODemolish(Engine::Component* obj);

/// Whether bit `layer` of the mask is set; false for a layer outside 0-31.
bool Includes(int layerMask, int layer);

/// Writes text into the one element the mode selects; a mode outside the three, or a null selected
/// element, writes nothing.
void SetText(TextElementMode mode, std::string_view text, Engine::Text* uiText,
             Engine::StyledText* styledText, Engine::WorldText* worldText);
/// The text of the element the mode selects; empty (no value) for a mode outside the three or a
/// null selected element.
std::optional<std::string> GetText(TextElementMode mode, const Engine::Text* uiText,
                                   const Engine::StyledText* styledText, const Engine::WorldText* worldText);

} // namespace TovGenerics::Utilities::Extensions
