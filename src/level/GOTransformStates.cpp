/*
 * Each class here ties one transform property to the store and restore protocol of GOState. Store
 * copies the value before the base call marks the recording and raises StateCached; Restore writes
 * it back before the base call clears the mark and raises StateRestored, so listeners find the
 * work done. Without a watched object the property is skipped but the base call still runs.
 */
#include "level/GOTransformStates.h"

#include "level/VectorText.h"
#include "platform/core/GameObject.h"
#include "platform/reflection/Reflect.h"

TOV_COMPONENT(Game::Scripts::GOLocalSpacePositionState);
TOV_COMPONENT(Game::Scripts::GOLocalSpaceRotationState);
TOV_COMPONENT(Game::Scripts::GOWorldSpacePositionState);
TOV_COMPONENT(Game::Scripts::GOWorldSpaceRotationState);
TOV_COMPONENT(Game::Scripts::GOWorldSpaceScaleState);

namespace Game::Scripts {
namespace {

std::string QuaternionText(glm::quat q) {
    return VectorText({q.x, q.y, q.z}) + " w " + std::to_string(q.w);
}

} // namespace

void GOLocalSpacePositionState::Store() {
    if (Engine::GameObject* target = gameObjectWatched()) {
        _localPosition = target->transform()->localPosition();
        // The level is tested first so that the text is not built when debug messages are filtered
        // out.
        if (Log.Passes(Tovane::Logging::DebugLevels::Debug))
            Log.Debug("Store local position: " + VectorText(_localPosition), WatchedName());
    }
    GOState::Store();
}

void GOLocalSpacePositionState::Restore() {
    if (Engine::GameObject* target = gameObjectWatched()) {
        target->transform()->SetLocalPosition(_localPosition);
        // Logs the value read back from the transform, not the stored field, so the message shows
        // what the write led to.
        if (Log.Passes(Tovane::Logging::DebugLevels::Debug))
            Log.Debug("Restore local position: " + VectorText(target->transform()->localPosition()),
                      WatchedName());
    }
    // Outside the target check on purpose: this clears StoreActive, and without it the semaphores
    // waiting for this state would stay locked.
    GOState::Restore();
}

void GOLocalSpaceRotationState::Store() {
    if (Engine::GameObject* target = gameObjectWatched()) {
        _localRotation = target->transform()->localRotation();
        if (Log.Passes(Tovane::Logging::DebugLevels::Debug))
            Log.Debug("Store rotation: " + QuaternionText(_localRotation), WatchedName());
    }
    GOState::Store();
}

void GOLocalSpaceRotationState::Restore() {
    if (Engine::GameObject* target = gameObjectWatched()) {
        target->transform()->SetLocalRotation(_localRotation);
        if (Log.Passes(Tovane::Logging::DebugLevels::Debug))
            Log.Debug("Restore rotation: " + QuaternionText(target->transform()->localRotation()),
                      WatchedName());
    }
    GOState::Restore();
}

void GOWorldSpacePositionState::Store() {
    if (Engine::GameObject* target = gameObjectWatched()) _position = target->transform()->position();
    GOState::Store();
}

// Restores the place in the world, not the offset from the parent: if the parent has moved since
// Store, the local position comes out different.
void GOWorldSpacePositionState::Restore() {
    if (Engine::GameObject* target = gameObjectWatched()) target->transform()->SetPosition(_position);
    GOState::Restore();
}

void GOWorldSpaceRotationState::Store() {
    if (Engine::GameObject* target = gameObjectWatched()) _rotation = target->transform()->rotation();
    GOState::Store();
}

void GOWorldSpaceRotationState::Restore() {
    if (Engine::GameObject* target = gameObjectWatched()) target->transform()->SetRotation(_rotation);
    GOState::Restore();
}

// Parent scale is not part of the recording: an object of local scale 1 under a parent scaled by 2
// is stored as 1.
void GOWorldSpaceScaleState::Store() {
    if (Engine::GameObject* target = gameObjectWatched()) _scale = target->transform()->localScale();
    GOState::Store();
}

void GOWorldSpaceScaleState::Restore() {
    if (Engine::GameObject* target = gameObjectWatched()) target->transform()->SetLocalScale(_scale);
    GOState::Restore();
}

} // namespace Game::Scripts
