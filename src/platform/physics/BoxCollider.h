#pragma once
#include "platform/physics/Collider.h"

namespace Engine {

/// A box collider: size in the object's local axes (metres before scaling), 1 x 1 x 1 by default.
class BoxCollider final : public Collider {
public:
    glm::vec3 size() const { return _size; }
    void SetSize(glm::vec3 size);
    Bounds bounds() const override;

    template <class V> void Fields(V& v) {
        Collider::Fields(v);
        v("size", _size);
    }

protected:
    std::unique_ptr<btCollisionShape> CreateShape(glm::vec3 worldScale) const override;

private:
    glm::vec3 _size{1.0f};
};

} // namespace Engine
