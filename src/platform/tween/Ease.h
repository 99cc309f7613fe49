#pragma once
#include <optional>
#include <string_view>

namespace Engine {

/// The standard (Penner) easing curves.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// The ease a tween gets unless told otherwise. Sequences default to Linear.
inline constexpr Ease DefaultEase = Ease::OutQuad;

/// The eased progress for time fraction t; t is clamped to [0, 1] and the ends are exactly 0 and 1.
/// Back overshoots by 1.70158; elastic has amplitude 1 and period 0.3 (0.45 for in-out).
float Evaluate(Ease ease, float t);

/// The enumerator's name ("InOutSine").
const char* ToString(Ease ease);
/// The ease with this name, or none.
std::optional<Ease> EaseFromName(std::string_view name);

} // namespace Engine
