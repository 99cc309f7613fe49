#pragma once
#include <map>
#include <memory>

#include <glm/glm.hpp>

#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"
#include "runtime/logging/TovLog.h"

namespace Tovane::Animation {

/// The tween back ends that can be registered; 0 is the engine's tweens.
enum class TweenerType {
    Default = 0,
};

/// A back end's tween, handed out by a tween back end.
class PTweener {
public:
    explicit PTweener(Engine::Tween tween) : _tween(tween) {}
    const Engine::Tween& Tween() const { return _tween; }

private:
    Engine::Tween _tween;
};

/// A tween back end.
class PTweenInterface {
public:
    virtual ~PTweenInterface() = default;
    /// A world-position move of transform to endValue over duration seconds of scaled time; with
    /// snapping every value is rounded to whole units.
    virtual PTweener PMove(Engine::Transform* transform, glm::vec3 endValue, float duration,
                           bool snapping) = 0;
};

/// The engine's tweens as a back end.
class TovTweenInterfaceDefault final : public PTweenInterface {
public:
    PTweener PMove(Engine::Transform* transform, glm::vec3 endValue, float duration, bool snapping) override;
};

/// Hands out move tweens from the selected back end. The engine's tweens are registered as type 0
/// and selected from the start. Main thread only.
class TweenerInterfaceController {
public:
    TweenerInterfaceController() = delete;

    /// The registered back ends by type.
    static const std::map<TweenerType, std::unique_ptr<PTweenInterface>>& TweenInterfaces();
    static PTweenInterface& ActiveTweener();
    /// Selects the back end registered for type; an unregistered type is logged and changes nothing.
    static void SetTweener(TweenerType tweenerType);
    /// A world-position move from the selected back end.
    static PTweener PMove(Engine::Transform* transform, glm::vec3 endValue, float duration, bool snapping);

    static inline Logging::TovLog Log{"TweenerInterfaceController", Logging::DebugLevels::Error};
};

} // namespace Tovane::Animation
