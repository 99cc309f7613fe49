/*
 * Holds the settings of one transform move as plain data and hands them by name to a visitor
 * through Fields. Position, rotation and scale each have their own change flag, target and random
 * range, and share one set of timing values. All three change flags start false, so a default
 * object asks for no change. Nothing here checks the values or how they combine.
 */
#pragma once
#include <glm/glm.hpp>

#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/reflection/EventList.h"
#include "platform/tween/Ease.h"
#include "platform/tween/RotateMode.h"

namespace Tovane::Animation {

/// Whether a move's target is added to the current value or is the end value itself.
enum class PropertyChangeType {
    // With a current x of 1 and a target x of 2, Additional ends at 3 and To ends at 2.
    Additional = 0,
    To = 1,
};

/// One transform move: position, rotation and scale changes sharing one duration, ease and delay.
/// Durations and delays are seconds of scaled time.
struct TransformAnimation {
    float TransitionDuration = 1;
    bool UseRandomDuration = false;
    // Both bounds start at 0 whatever TransitionDuration holds, so set them along with
    // UseRandomDuration.
    float minDuration = 0;
    float maxDuration = 0;
    Engine::Ease ease = Engine::DefaultEase;
    float delay = 0;
    bool UseRandomDelay = false;
    float minDelay = 0;
    float maxDelay = 0;

    bool ChangePosition = false;
    // Position adds by default, and its zero target then changes nothing; rotation and scale
    // default to To, so their default targets are end values: zero degrees and a scale of 1.
    PropertyChangeType PositionChangeType = PropertyChangeType::Additional;
    glm::vec3 TargetPosition{0.0f};
    bool UseLocalPosition = false;
    /// Moves by the offset from the animated transform to TargetTransform.
    bool UseTargetTransform = false;
    // Independent of UseTargetTransform: the flag can be on while no transform is set.
    Engine::Ref<Engine::Transform> TargetTransform;
    bool UseRandomPosition = false;
    glm::vec3 MinPosition{0.0f};
    glm::vec3 MaxPosition{0.0f};

    bool ChangeRotation = false;
    PropertyChangeType RotationChangeType = PropertyChangeType::To;
    bool UseLocalRotation = false;
    // Inside the struct the plain name RotateMode means this member, so the enum has to be written
    // with Engine.
    Engine::RotateMode RotateMode = Engine::RotateMode::Fast;
    /// Euler degrees.
    glm::vec3 TargetRotation{0.0f};
    bool UseRandomRotation = false;
    glm::vec3 MinRotation{0.0f};
    glm::vec3 MaxRotation{0.0f};

    // Scale has no local or world choice, unlike position and rotation.
    bool ChangeScale = false;
    PropertyChangeType ScaleChangeType = PropertyChangeType::To;
    glm::vec3 TargetScale{1.0f};
    bool UseRandomScale = false;
    glm::vec3 MinScale{1.0f};
    glm::vec3 MaxScale{1.0f};

    Engine::EventList<> OnTransitionBegin;
    Engine::EventList<> OnTransitionEnd;

    // Every member is passed by reference, so a visitor can read or write it. A new member needs
    // its own line here or visitors will not see it, and renaming a member does not change the
    // string they know it by.
    template <class V> void Fields(V& v) {
        v("TransitionDuration", TransitionDuration);
        v("UseRandomDuration", UseRandomDuration);
        v("minDuration", minDuration);
        v("maxDuration", maxDuration);
        v("ease", ease);
        v("delay", delay);
        v("UseRandomDelay", UseRandomDelay);
        v("minDelay", minDelay);
        v("maxDelay", maxDelay);
        v("ChangePosition", ChangePosition);
        v("PositionChangeType", PositionChangeType);
        v("TargetPosition", TargetPosition);
        v("UseLocalPosition", UseLocalPosition);
        v("UseTargetTransform", UseTargetTransform);
        v("TargetTransform", TargetTransform);
        v("UseRandomPosition", UseRandomPosition);
        v("MinPosition", MinPosition);
        v("MaxPosition", MaxPosition);
        v("ChangeRotation", ChangeRotation);
        v("RotationChangeType", RotationChangeType);
        v("UseLocalRotation", UseLocalRotation);
        v("RotateMode", RotateMode);
        v("TargetRotation", TargetRotation);
        v("UseRandomRotation", UseRandomRotation);
        v("MinRotation", MinRotation);
        v("MaxRotation", MaxRotation);
        v("ChangeScale", ChangeScale);
        v("ScaleChangeType", ScaleChangeType);
        v("TargetScale", TargetScale);
        v("UseRandomScale", UseRandomScale);
        v("MinScale", MinScale);
        v("MaxScale", MaxScale);
        v("OnTransitionBegin", OnTransitionBegin);
        v("OnTransitionEnd", OnTransitionEnd);
    }
};

} // namespace Tovane::Animation
