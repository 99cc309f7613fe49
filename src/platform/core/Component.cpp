#include "platform/core/Component.h"

#include <typeindex>
#include <unordered_map>

#include "platform/core/GameObject.h"

#include "platform/core/Debug.h"
#include "platform/core/Loop.h"
#include "platform/core/Transform.h"

namespace Engine {

Transform* Component::transform() const {
    return _gameObject ? _gameObject->transform() : nullptr;
}
const std::string& Component::tag() const {
    return _gameObject->tag();
}
bool Component::CompareTag(std::string_view tag) const {
    return _gameObject->CompareTag(tag);
}

int Component::NumberClass() const {
    // Asked after construction (typeid in a constructor would name the base being built).
    // Never destroyed, as the casts' memos: an engine torn down at exit still asks.
    static std::unordered_map<std::type_index, int>& numbers =
        *new std::unordered_map<std::type_index, int>();
    _classNumber = numbers.try_emplace(typeid(*this), static_cast<int>(numbers.size())).first->second;
    return _classNumber;
}

void Component::RefreshLive() {
    if (_gameObject) _gameObject->RefreshComponent(this);
}

void Component::NotifyDestroyed() {
    if (!_awoken || _destroyNotified) return;
    _destroyNotified = true;
    OnDestroy();
}

void Component::DestroyNow() {
    if (!_gameObject) return;
    if (_gameObject->transform() == this) {
        Debug::LogError("Destroying the Transform component is not allowed; destroy the GameObject instead.");
        return;
    }
    _gameObject->DestroyComponent(this);
}

} // namespace Engine
