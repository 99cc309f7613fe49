#include "screens/presentation/TemplateCopies.h"

#include <algorithm>
#include <cstddef>
#include <typeinfo>
#include <vector>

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
        auto differs = [&](const Engine::Component& candidate) {
            return &candidate == copy.transform() || typeid(candidate) != typeid(component);
        };
        while (next < copied.size() && differs(*copied[next]))
            ++next;
        if (next == copied.size()) return;
        pair(component, *copied[next++]);
    }
}

template <class Pair>
void ForEachObjectPair(const Engine::GameObject& original, Engine::GameObject& copy, Pair pair) {
    pair(original, copy);
    // Waking may have added children to the copy or moved them about: each original child goes with
    // the first copied child of its name not yet taken.
    std::vector<const Engine::Transform*> taken;
    for (const Engine::Transform* child : original.transform()->children()) {
        for (Engine::Transform* candidate : copy.transform()->children()) {
            if (candidate->gameObject()->name() != child->gameObject()->name() ||
                std::find(taken.begin(), taken.end(), candidate) != taken.end())
                continue;
            taken.push_back(candidate);
            ForEachObjectPair(*child->gameObject(), *candidate->gameObject(), pair);
            break;
        }
    }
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
