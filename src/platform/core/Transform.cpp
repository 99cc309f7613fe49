#include "platform/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/MovedTransforms.h"
#include "platform/core/Scene.h"
#include "platform/math/Quaternion.h"

namespace Engine {

Transform::~Transform() {
    if (_listedMoved) _movedList->Drop(*this);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return _children[static_cast<size_t>(index)];
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->_parent)
        t = t->_parent;
    return t;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->_children)
            if (child->gameObject()->name() == part) {
                next = child;
                break;
            }
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
    const auto& siblings = _parent ? _parent->_children : std::vector<Transform*>();
    if (!_parent) {
        const auto& roots = gameObject()->scene()->GetRootGameObjects();
        auto it = std::find(roots.begin(), roots.end(), gameObject());
        return static_cast<int>(it - roots.begin());
    }
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) {
        gameObject()->scene()->MoveRoot(gameObject(), index);
        return;
    }
    auto& siblings = _parent->_children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    if (index < 0 || index > static_cast<int>(siblings.size())) index = static_cast<int>(siblings.size());
    siblings.insert(siblings.begin() + index, this);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == ancestor) return true;
    return false;
}

void Transform::Detach() {
    if (_parent) {
        auto& siblings = _parent->_children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
        _parent = nullptr;
    } else if (gameObject()->scene()) {
        gameObject()->scene()->RemoveRoot(gameObject());
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    if (parent && parent->IsChildOf(this)) {
        Debug::LogError("Cannot make '" + gameObject()->name() + "' a child of its own descendant.");
        return;
    }
    glm::vec3 worldPos = position();
    glm::quat worldRot = rotation();
    glm::vec3 worldScale = lossyScale();
    Scene* scene = gameObject()->scene();
    Detach();
    if (parent) {
        _parent = parent;
        parent->_children.push_back(this);
        gameObject()->SetSceneRecursive(parent->gameObject()->scene());
    } else {
        scene->AddRoot(gameObject());
    }
    if (worldPositionStays) {
        SetPositionAndRotation(worldPos, worldRot);
        glm::vec3 parentScale = _parent ? _parent->lossyScale() : glm::vec3(1.0f);
        _localScale =
            worldScale / glm::max(glm::abs(parentScale), glm::vec3(1e-12f)) * glm::sign(parentScale);
    }
    MarkChanged();
    gameObject()->RefreshHierarchy();
}

void Transform::MarkChanged() {
    hasChanged = true;
    _worldKnown = 0;
    if (_movedList && !_listedMoved) _movedList->Add(*this);
    for (Transform* child : _children)
        child->MarkChanged();
}

void Transform::SetLocalPosition(glm::vec3 value) {
    _localPosition = value;
    MarkChanged();
}

void Transform::SetLocalRotation(glm::quat value) {
    _localRotation = glm::normalize(value);
    MarkChanged();
}

void Transform::SetLocalScale(glm::vec3 value) {
    _localScale = value;
    MarkChanged();
}

glm::vec3 Transform::localEulerAngles() const {
    return Quaternion::EulerAngles(_localRotation);
}
void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
    SetLocalRotation(Quaternion::Euler(degrees));
}

glm::vec3 Transform::position() const {
    if (!_parent) return _localPosition;
    if (!(_worldKnown & kWorldPosition)) {
        _worldPosition = _parent->TransformPoint(_localPosition);
        _worldKnown |= kWorldPosition;
    }
    return _worldPosition;
}

void Transform::SetPosition(glm::vec3 value) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(value) : value);
}

glm::quat Transform::rotation() const {
    if (!_parent) return _localRotation;
    if (!(_worldKnown & kWorldRotation)) {
        _worldRotation = _parent->rotation() * _localRotation;
        _worldKnown |= kWorldRotation;
    }
    return _worldRotation;
}

void Transform::SetRotation(glm::quat value) {
    SetLocalRotation(_parent ? glm::inverse(_parent->rotation()) * value : value);
}

glm::vec3 Transform::eulerAngles() const {
    return Quaternion::EulerAngles(rotation());
}
void Transform::SetEulerAngles(glm::vec3 degrees) {
    SetRotation(Quaternion::Euler(degrees));
}

glm::vec3 Transform::lossyScale() const {
    if (!_parent) return _localScale;
    if (!(_worldKnown & kWorldScale)) {
        _worldScale = _parent->lossyScale() * _localScale;
        _worldKnown |= kWorldScale;
    }
    return _worldScale;
}

void Transform::SetPositionAndRotation(glm::vec3 position, glm::quat rotation) {
    // One change for both: the subtree is marked once.
    _localPosition = _parent ? _parent->InverseTransformPoint(position) : position;
    _localRotation = glm::normalize(_parent ? glm::inverse(_parent->rotation()) * rotation : rotation);
    MarkChanged();
}

void Transform::Translate(glm::vec3 offset, bool selfSpace) {
    SetPosition(position() + (selfSpace ? rotation() * offset : offset));
}

void Transform::Rotate(glm::vec3 eulerDegrees, bool selfSpace) {
    glm::quat delta = Quaternion::Euler(eulerDegrees);
    if (selfSpace)
        SetLocalRotation(_localRotation * delta);
    else
        SetRotation(delta * rotation());
}

void Transform::LookAt(glm::vec3 worldTarget, glm::vec3 worldUp) {
    SetRotation(Quaternion::LookRotation(worldTarget - position(), worldUp));
}

glm::mat4 Transform::localToWorldMatrix() const {
    if (_parent && (_worldKnown & kWorldMatrix)) return _worldMatrix;
    glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                      glm::scale(glm::mat4(1.0f), _localScale);
    if (!_parent) return local;
    _worldMatrix = _parent->localToWorldMatrix() * local;
    _worldKnown |= kWorldMatrix;
    return _worldMatrix;
}

glm::mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

// Level by level, as the matrices compose: one rotation and one scale for the whole chain would be
// wrong under a non-uniformly scaled parent of a rotated child.
glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
    glm::vec3 p = local;
    for (const Transform* t = this; t; t = t->_parent)
        p = t->_localPosition + t->_localRotation * (t->_localScale * p);
    return p;
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
    glm::vec3 p = glm::conjugate(_localRotation) *
                  ((_parent ? _parent->InverseTransformPoint(world) : world) - _localPosition);
    glm::vec3 s = _localScale;
    return {s.x != 0 ? p.x / s.x : 0, s.y != 0 ? p.y / s.y : 0, s.z != 0 ? p.z / s.z : 0};
}

} // namespace Engine
