/*
 * Captures a transform's world position, rotation and lossy scale as one comparable value.
 */
#include "platform/physics/PhysicsPose.h"

#include "platform/core/Transform.h"

namespace Engine {

PhysicsPose PhysicsPose::Of(const Transform& transform) {
    return {transform.position(), transform.rotation(), transform.lossyScale()};
}

} // namespace Engine
