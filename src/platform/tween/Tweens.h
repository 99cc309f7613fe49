#pragma once
#include <functional>

#include <glm/glm.hpp>

#include "platform/math/Color.h"
#include "platform/tween/RotateMode.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenTargets.h"

namespace Engine {

class Object;
class Transform;

/// Makes tweens and finds them by target. Durations are seconds of the tween's time base (scaled
/// unless Tween::SetUpdate(true)). Every tween starts from the value its subject has when the tween
/// starts (after its delay) and gets DefaultEase. A tween on a transform or a colour/volume target
/// that is an engine Object has that object as its target: it stops silently once the object is
/// destroyed. Needs a running engine: without one (or with a null transform or function) the call
/// is logged and returns an inactive tween.
class Tweens {
public:
    /// World position; with snapping every value is rounded to whole units.
    static Tween Move(Transform* transform, glm::vec3 to, float duration, bool snapping = false);
    static Tween MoveLocal(Transform* transform, glm::vec3 to, float duration, bool snapping = false);
    /// Local y only; x and z stay free to change meanwhile.
    static Tween MoveLocalY(Transform* transform, float to, float duration);
    /// Local scale.
    static Tween Scale(Transform* transform, glm::vec3 to, float duration);
    static Tween Scale(Transform* transform, float to, float duration);
    /// World rotation to (or, for the Add modes, by) these Euler degrees.
    static Tween Rotate(Transform* transform, glm::vec3 eulerDegrees, float duration,
                        RotateMode mode = RotateMode::Fast);
    /// Local rotation to (or by) these Euler degrees.
    static Tween RotateLocal(Transform* transform, glm::vec3 eulerDegrees, float duration,
                             RotateMode mode = RotateMode::Fast);
    /// Turns by these Euler degrees about the object's own axes (any amount, 720 turns twice).
    static Tween RotateAdd(Transform* transform, glm::vec3 byDegrees, float duration);
    /// The colour's alpha only; its other channels stay free to change meanwhile.
    static Tween Fade(IColorTarget& target, float alpha, float duration);
    static Tween ColorTo(IColorTarget& target, Color to, float duration);
    static Tween Volume(IVolumeTarget& target, float to, float duration);

    /// From getter() at the start to `to`, written through setter. Bind the object the functions
    /// reach with Tween::SetTarget so that its destruction stops the tween.
    static Tween Value(std::function<float()> getter, std::function<void(float)> setter, float to,
                       float duration);
    static Tween Value(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 to,
                       float duration);
    static Tween Value(std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                       float duration);
    /// From `from` to `to`, written through setter.
    static Tween Value(float from, float to, float duration, std::function<void(float)> setter);
    static Tween Value(glm::vec3 from, glm::vec3 to, float duration, std::function<void(glm::vec3)> setter);
    static Tween Value(Color from, Color to, float duration, std::function<void(Color)> setter);

    /// An empty sequence (Linear ease); fill it before its first frame.
    static Sequence CreateSequence();

    /// Stops the root tweens found under target (see Tween::Kill); returns how many.
    static int Kill(const Object* target, bool complete = false);
    /// Completes the finite root tweens found under target; returns how many.
    static int Complete(const Object* target);
    /// Whether a root tween (playing or paused) is found under target.
    static bool IsTweening(const Object* target);
    /// Stops every tween silently.
    static void KillAll();
    /// Live tweens, those inside sequences included.
    static int ActiveCount();
};

} // namespace Engine
