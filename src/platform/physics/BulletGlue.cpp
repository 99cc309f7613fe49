/*
 * Maps a Bullet collision object back to its collider or rigid body. The user index tells which
 * type the user pointer holds, so it must be checked before the cast.
 */
#include "platform/physics/BulletGlue.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace Engine {

Collider* ColliderOfPart(const btCollisionObject& object, int childIndex) {
    switch (object.getUserIndex()) {
    case OwnedByCollider:
        return static_cast<Collider*>(object.getUserPointer());
    case OwnedByBody: {
        const auto& solids = static_cast<Rigidbody*>(object.getUserPointer())->_solids;
        // The child index is a position in _solids, so both must keep the same order. With two
        // solids, an index of -1 or 2 yields null.
        if (childIndex >= 0 && childIndex < static_cast<int>(solids.size()) && solids.size() > 1)
            return solids[static_cast<size_t>(childIndex)];
        // A single part: the shape is the collider's own (or a contact reported without a part).
        return solids.size() == 1 ? solids.front() : nullptr;
    }
    default:
        return nullptr;
    }
}

Rigidbody* OwnerBody(const btCollisionObject& object) {
    switch (object.getUserIndex()) {
    case OwnedByCollider:
        return static_cast<Collider*>(object.getUserPointer())->attachedRigidbody();
    case OwnedByBody:
        return static_cast<Rigidbody*>(object.getUserPointer());
    default:
        return nullptr;
    }
}

} // namespace Engine
