/*
 * Links each watched transform to its list and keeps the on-the-list flag in step with the vector.
 */
#include "platform/core/MovedTransforms.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Transform.h"

namespace Engine {

void MovedTransforms::Watch(Transform& transform) {
    assert((!transform._movedList || transform._movedList == this) && "a transform has one list of moves");
    transform._movedList = this;
    ++transform._moveWatchers;
}

void MovedTransforms::Unwatch(Transform& transform) {
    // The list test runs first, so a transform of another list keeps its count; 2 to 1 returns
    // here.
    if (transform._movedList != this || --transform._moveWatchers > 0) return;
    if (transform._listedMoved) Drop(transform);
    transform._movedList = nullptr;
}

void MovedTransforms::Clear() {
    for (Transform* transform : _moved)
        transform->_listedMoved = false;
    _moved.clear();
}

void MovedTransforms::Add(Transform& transform) {
    transform._listedMoved = true;
    _moved.push_back(&transform);
}

void MovedTransforms::Drop(Transform& transform) {
    transform._listedMoved = false;
    // The transform must be listed: erasing the end iterator is undefined. Erasing keeps the
    // others' order.
    _moved.erase(std::find(_moved.begin(), _moved.end(), &transform));
}

} // namespace Engine
