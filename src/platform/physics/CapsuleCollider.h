#pragma once
#include "platform/physics/Collider.h"

namespace Engine {

/// A capsule collider along one local axis (direction 0 = x, 1 = y, 2 = z; y by default). height
/// is the whole length including the caps (2 by default), radius 0.5 by default; the radius scales
/// with the larger of the two other axes, the height with the capsule's own axis.
class CapsuleCollider final : public Collider {
public:
    float radius() const { return _radius; }
    void SetRadius(float radius);
    float height() const { return _height; }
    void SetHeight(float height);
    int direction() const { return _direction; }
    /// Out of 0-2: logged, ignored.
    void SetDirection(int direction);
    Bounds bounds() const override;
    /// A direction out of 0-2 read from a file is logged and replaced by 1.
    void Awake() override;

    template <class V> void Fields(V& v) {
        Collider::Fields(v);
        v("radius", _radius);
        v("height", _height);
        v("direction", _direction);
    }

protected:
    std::unique_ptr<btCollisionShape> CreateShape(glm::vec3 worldScale) const override;

private:
    struct Dimensions {
        float radius;
        float halfSegment; // half the distance between the caps' centres
    };
    Dimensions Scaled(glm::vec3 worldScale) const;

    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

} // namespace Engine
