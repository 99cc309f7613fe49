#pragma once
#include <vector>

namespace Engine {

class Transform;

/// The watched transforms that changed (themselves or through an ancestor) since the list was last
/// cleared, each listed once, in the order they first changed. The physics world watches the
/// transforms of its colliders, so a step re-syncs only the colliders that moved.
class MovedTransforms {
public:
    MovedTransforms() = default;
    MovedTransforms(const MovedTransforms&) = delete;
    MovedTransforms& operator=(const MovedTransforms&) = delete;

    /// Lists the transform's changes from now on; counted, so several watchers of one transform
    /// each call Unwatch. A transform has at most one list.
    void Watch(Transform& transform);
    /// Drops one watch; the last one takes the transform off the list.
    void Unwatch(Transform& transform);
    const std::vector<Transform*>& moved() const { return _moved; }
    /// Forgets every change listed so far.
    void Clear();

private:
    friend class Transform;
    void Add(Transform& transform);
    void Drop(Transform& transform);

    std::vector<Transform*> _moved;
};

} // namespace Engine
