#include "platform/core/Transform.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/MovedTransforms.h"
#include "platform/core/Scene.h"
#include "platform/math/Quaternion.h"

namespace Engine {
namespace {

// Most transforms neither turn nor scale their children. Skipping the multiplications by such an
// identity leaves the same bits as doing them, as long as the value multiplied holds no -0 (the zero
// products could turn it into +0), no infinity and no NaN (0 * inf): those take the full path.
// The tests are on the bits, as cheap as possible: they run at every level of every chain walked.

const glm::quat kIdentity(1, 0, 0, 0);
const glm::vec3 kOne(1.0f);

bool IsIdentity(const glm::quat& q) {
    return std::memcmp(&q, &kIdentity, sizeof q) == 0;
}

bool IsOne(const glm::vec3& scale) {
    return std::memcmp(&scale, &kOne, sizeof scale) == 0;
}

bool IsFinite(float value) {
    return (std::bit_cast<std::uint32_t>(value) << 1) < 0xff000000u;
}

bool IsFinite(glm::vec3 v) {
    return IsFinite(v.x) && IsFinite(v.y) && IsFinite(v.z);
}

bool KeptByIdentity(float value) {
    return (std::bit_cast<std::uint32_t>(value) != 0x80000000u) && IsFinite(value);
}

bool KeptByIdentity(glm::vec3 v) {
    return KeptByIdentity(v.x) && KeptByIdentity(v.y) && KeptByIdentity(v.z);
}

bool KeptByIdentity(const glm::quat& q) {
    return KeptByIdentity(q.w) && KeptByIdentity(q.x) && KeptByIdentity(q.y) && KeptByIdentity(q.z);
}

bool OnlyMoves(const glm::quat& rotation, const glm::vec3& scale) {
    return IsIdentity(rotation) && IsOne(scale);
}

/// The inverse of the rotation, then the other rotation: what a child's world rotation becomes locally.
glm::quat Unrotated(const glm::quat& rotation, const glm::quat& other) {
    return IsIdentity(rotation) && KeptByIdentity(other) ? other : glm::inverse(rotation) * other;
}

/// The rotation, then the other one: a child's world rotation from its local one.
glm::quat Composed(const glm::quat& rotation, const glm::quat& other) {
    return IsIdentity(rotation) && KeptByIdentity(other) ? other : rotation * other;
}

} // namespace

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
    ++_changeCount;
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
        _worldRotation = Composed(_parent->rotation(), _localRotation);
        _worldKnown |= kWorldRotation;
    }
    return _worldRotation;
}

void Transform::SetRotation(glm::quat value) {
    SetLocalRotation(_parent ? Unrotated(_parent->rotation(), value) : value);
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
    _localRotation = glm::normalize(_parent ? Unrotated(_parent->rotation(), rotation) : rotation);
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
// wrong under a non-uniformly scaled parent of a rotated child. The levels nearest the point that
// only move their children just add their offsets, which gives the bits of the full arithmetic while
// the point holds no -0 (no such sum makes one) and stays finite (a sum that is not stays so, so one
// look after those levels tells).
glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
    glm::vec3 p = local;
    const Transform* t = this;
    if (KeptByIdentity(local)) {
        for (; t && OnlyMoves(t->_localRotation, t->_localScale); t = t->_parent)
            p = t->_localPosition + p;
        if (!IsFinite(p)) {
            p = local;
            t = this;
        }
    }
    for (; t; t = t->_parent)
        p = t->_localPosition + t->_localRotation * (t->_localScale * p);
    return p;
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
    // Root first: the chain is gathered rather than recursed into, and one deeper than the buffer
    // starts from its upper part's answer. Levels that only move are taken as in TransformPoint.
    std::array<const Transform*, 16> chain;
    std::size_t depth = 0;
    const Transform* above = this;
    for (; above && depth < chain.size(); above = above->_parent)
        chain[depth++] = above;
    const glm::vec3 start = above ? above->InverseTransformPoint(world) : world;
    glm::vec3 p = start;
    std::size_t level = depth;
    if (KeptByIdentity(start)) {
        for (; level > 0 && OnlyMoves(chain[level - 1]->_localRotation, chain[level - 1]->_localScale);
             --level)
            p = p - chain[level - 1]->_localPosition;
        if (!IsFinite(p)) {
            p = start;
            level = depth;
        }
    }
    for (; level > 0; --level)
        p = chain[level - 1]->ParentToLocal(p);
    return p;
}

glm::vec3 Transform::ParentToLocal(glm::vec3 point) const {
    const glm::vec3 p = glm::conjugate(_localRotation) * (point - _localPosition);
    const glm::vec3 s = _localScale;
    return {s.x != 0 ? p.x / s.x : 0, s.y != 0 ? p.y / s.y : 0, s.z != 0 ? p.z / s.z : 0};
}

} // namespace Engine
