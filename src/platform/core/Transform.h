#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"

namespace Engine {

class MovedTransforms;

/// Position, rotation and scale of a GameObject relative to its parent, and the hierarchy.
/// World axes: +x right, +y up, +z forward. Euler angles in degrees, applied z, then x, then y.
class Transform final : public Component {
public:
    Transform() = default;
    ~Transform() override;

    Transform* parent() const { return _parent; }
    /// Re-parents; with worldPositionStays the world placement is kept, otherwise the local one.
    /// Activation follows the new parent. A parent inside this subtree is refused (logged).
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return _children; }
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    Transform* root();
    /// A child by name, or a path of names separated by '/'; null when absent.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    bool IsChildOf(const Transform* ancestor) const;

    glm::vec3 localPosition() const { return _localPosition; }
    void SetLocalPosition(glm::vec3 value);
    glm::quat localRotation() const { return _localRotation; }
    void SetLocalRotation(glm::quat value);
    glm::vec3 localScale() const { return _localScale; }
    void SetLocalScale(glm::vec3 value);
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(glm::vec3 degrees);

    glm::vec3 position() const;
    void SetPosition(glm::vec3 value);
    glm::quat rotation() const;
    void SetRotation(glm::quat value);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(glm::vec3 degrees);
    /// World scale, ignoring shear.
    glm::vec3 lossyScale() const;
    void SetPositionAndRotation(glm::vec3 position, glm::quat rotation);

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    /// Moves by the offset, in world space or (selfSpace) along this transform's own axes.
    void Translate(glm::vec3 offset, bool selfSpace = true);
    /// Rotates by Euler degrees about the local axes (selfSpace) or the world axes.
    void Rotate(glm::vec3 eulerDegrees, bool selfSpace = true);
    void LookAt(glm::vec3 worldTarget, glm::vec3 worldUp = {0, 1, 0});

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(glm::vec3 local) const;
    glm::vec3 InverseTransformPoint(glm::vec3 world) const;
    glm::vec3 TransformDirection(glm::vec3 local) const { return rotation() * local; }
    glm::vec3 InverseTransformDirection(glm::vec3 world) const { return glm::inverse(rotation()) * world; }

    /// Set whenever this transform or an ancestor changes; the reader clears it.
    bool hasChanged = true;
    /// Counts the changes of this transform and its ancestors: while it stays, so does the placement.
    std::uint64_t changeCount() const { return _changeCount; }

private:
    friend class GameObject;
    friend class MovedTransforms;
    void MarkChanged();
    void Detach();
    /// A point in the parent's space in this transform's own.
    glm::vec3 ParentToLocal(glm::vec3 point) const;

    /// The list this transform's changes go to, while watched.
    MovedTransforms* _movedList = nullptr;
    int _moveWatchers = 0;
    bool _listedMoved = false;
    std::uint64_t _changeCount = 0;

    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1, 0, 0, 0};
    glm::vec3 _localScale{1.0f};

    /// The world placement of a child, each part worked out on its first read since the last
    /// change (MarkChanged forgets them); the same arithmetic as without the memo, so the same bits.
    enum WorldPart : std::uint8_t {
        kWorldPosition = 1,
        kWorldRotation = 2,
        kWorldScale = 4,
        kWorldMatrix = 8
    };
    mutable std::uint8_t _worldKnown = 0;
    mutable glm::vec3 _worldPosition{0.0f};
    mutable glm::quat _worldRotation{1, 0, 0, 0};
    mutable glm::vec3 _worldScale{1.0f};
    mutable glm::mat4 _worldMatrix{1.0f};
};

} // namespace Engine
