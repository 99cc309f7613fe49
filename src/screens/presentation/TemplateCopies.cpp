#include "screens/presentation/TemplateCopies.h"

#include <cstddef>
#include <typeinfo>

#include "platform/assets/Instantiate.h"
#include "platform/core/Transform.h"
#include "platform/reflection/TypeRegistry.h"

namespace Game::Scripts {
namespace {

using Engine::Reflection::CopyMap;
using Engine::Reflection::TypeRegistry;

/// Each component of the original (its transform aside) with the next component of the same type
/// in the copy: Instantiate adds them in order and leaves out only unregistered types.
template <class Pair>
void ForEachComponentPair(const Engine::GameObject& original, Engine::GameObject& copy, Pair pair) {
    const auto& copied = copy.components();
    std::size_t next = 0;
    for (const auto& owned : original.components()) {
        const Engine::Component& component = *owned;
        if (&component == original.transform()) continue;
        while (next < copied.size() &&
               (copied[next].get() == copy.transform() || typeid(*copied[next]) != typeid(component)))
            ++next;
        if (next == copied.size()) return;
        pair(component, *copied[next++]);
    }
}

template <class Pair>
void ForEachObjectPair(const Engine::GameObject& original, Engine::GameObject& copy, Pair pair) {
    pair(original, copy);
    const auto& children = original.transform()->children();
    const auto& copiedChildren = copy.transform()->children();
    // Children that waking added to the copy come after the copied ones.
    for (std::size_t i = 0; i < children.size() && i < copiedChildren.size(); ++i)
        ForEachObjectPair(*children[i]->gameObject(), *copiedChildren[i]->gameObject(), pair);
}

} // namespace

void AddCopyPairs(const Engine::GameObject& original, Engine::GameObject& copy, CopyMap& copies) {
    ForEachObjectPair(original, copy, [&copies](const Engine::GameObject& from, Engine::GameObject& to) {
        copies[&from] = &to;
        copies[from.transform()] = to.transform();
        ForEachComponentPair(
            from, to, [&copies](const Engine::Component& c, Engine::Component& d) { copies[&c] = &d; });
    });
}

Engine::GameObject* InstantiateBeside(Engine::GameObject& original, CopyMap& copies) {
    // Copied under an inactive holder nothing wakes until the fields are copied again with the
    // redirects.
    Engine::GameObject* holder = Engine::GameObject::Create(original.name() + " (placing)");
    holder->SetActive(false);
    Engine::GameObject* copy = Engine::Instantiate(&original, holder->transform());
    if (copy) {
        AddCopyPairs(original, *copy, copies);
        ForEachObjectPair(original, *copy, [&copies](const Engine::GameObject& from, Engine::GameObject& to) {
            ForEachComponentPair(from, to, [&copies](const Engine::Component& c, Engine::Component& d) {
                if (const auto* type = TypeRegistry::Of(c); type && type->copy) type->copy(c, d, copies);
            });
        });
        copy->transform()->SetParent(nullptr, false);
    }
    Engine::Object::Destroy(holder);
    return copy;
}

} // namespace Game::Scripts
