#pragma once
#include "platform/physics/Collider.h"

namespace Engine {

/// A sphere collider: radius in metres before scaling (0.5 by default), scaled by the largest axis
/// of the object's scale.
class SphereCollider final : public Collider {
public:
    float radius() const { return _radius; }
    void SetRadius(float radius);
    Bounds bounds() const override;

    template <class V> void Fields(V& v) {
        Collider::Fields(v);
        v("radius", _radius);
    }

protected:
    std::unique_ptr<btCollisionShape> CreateShape(glm::vec3 worldScale) const override;

private:
    float _radius = 0.5f;
};

} // namespace Engine
