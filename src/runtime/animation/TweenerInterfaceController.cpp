/*
 * Keeps the registered tween back ends and forwards move requests to the selected one. Both the
 * map and the selection are function-local statics, built on first use, so calls made during
 * static initialization also work.
 */
#include "runtime/animation/TweenerInterfaceController.h"

#include <string>

#include "platform/tween/Tweens.h"

namespace Tovane::Animation {
namespace {

std::map<TweenerType, std::unique_ptr<PTweenInterface>>& Registered() {
    static std::map<TweenerType, std::unique_ptr<PTweenInterface>> interfaces = [] {
        // Filled by emplace because a map of unique_ptr cannot be built from an initializer list,
        // which would copy its elements.
        std::map<TweenerType, std::unique_ptr<PTweenInterface>> map;
        map.emplace(TweenerType::Default, std::make_unique<TovTweenInterfaceDefault>());
        return map;
    }();
    return interfaces;
}

PTweenInterface*& Active() {
    // Points into the map, which keeps ownership; no entry is ever erased, so the pointer stays
    // valid.
    static PTweenInterface* active = Registered().at(TweenerType::Default).get();
    return active;
}

} // namespace

PTweener TovTweenInterfaceDefault::PMove(Engine::Transform* transform, glm::vec3 endValue, float duration,
                                         bool snapping) {
    return PTweener(Engine::Tweens::Move(transform, endValue, duration, snapping));
}

const std::map<TweenerType, std::unique_ptr<PTweenInterface>>& TweenerInterfaceController::TweenInterfaces() {
    return Registered();
}

PTweenInterface& TweenerInterfaceController::ActiveTweener() {
    // Never null: the selection starts at the default entry and SetTweener assigns only entries it
    // has found.
    return *Active();
}

void TweenerInterfaceController::SetTweener(TweenerType tweenerType) {
    auto found = Registered().find(tweenerType);
    if (found == Registered().end()) {
        Log.Error("No tween back end of type " + std::to_string(static_cast<int>(tweenerType)) + ".",
                  "SetTweener");
        return;
    }
    // Affects later requests only; tweens already handed out are untouched.
    Active() = found->second.get();
}

PTweener TweenerInterfaceController::PMove(Engine::Transform* transform, glm::vec3 endValue, float duration,
                                           bool snapping) {
    return ActiveTweener().PMove(transform, endValue, duration, snapping);
}

} // namespace Tovane::Animation
