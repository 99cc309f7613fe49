#include "runtime/utilities/Extensions.h"

#include <cstdint>

namespace TovGenerics::Utilities::Extensions {

Engine::GameObject* AsGameObject(Engine::Object* obj) {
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
    if (layer < 0 || layer > 31) return false;
    return (static_cast<std::uint32_t>(layerMask) >> layer & 1u) != 0;
}

} // namespace TovGenerics::Utilities::Extensions
