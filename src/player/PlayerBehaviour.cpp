/*
 * Drives the player's ball through its enabled flag: while it is set, physics steps push the ball
 * forward and aim points reach the shooter; clearing it stops the body and switches off the
 * collider. Touching an obstacle and losing focus both clear the flag, but only a death raises
 * PlayerDied. The movement speed is read from PlayerData at every physics step, so other code
 * changes the ball's pace by writing it there.
 */
#include "player/PlayerBehaviour.h"

#include "core/data/PlayerData.h"
#include "core/session/ApplicationEvents.h"
#include "core/upgrades/UpgradeEffects.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collision.h"
#include "platform/reflection/Reflect.h"
#include "runtime/pool/TovObjectPoolManager.h"

TOV_COMPONENT(Game::Scripts::PlayerBehaviour);
TOV_METHOD(Game::Scripts::PlayerBehaviour, OnInput);

namespace Game::Scripts {
namespace {

using Tovane::Session::ApplicationEvents;

} // namespace

float PlayerBehaviour::FireRate() {
    return UpgradeEffects::ShotsPerSecond();
}

void PlayerBehaviour::OnInput(const glm::vec3& targetPosition) {
    if (enabled()) Fire(targetPosition);
}

void PlayerBehaviour::Fire(glm::vec3 targetPosition) {
    if (_shooter) _shooter->Fire(targetPosition, FireRate());
}

void PlayerBehaviour::Start() {
    ApplicationEvents::FocusStateChanged.Add(this, &PlayerBehaviour::OnFocusStateChanged);
    _focusSubscribed = true;
}

void PlayerBehaviour::OnDestroy() {
    // OnDestroy can come without Start having run, so only a subscription that was made is
    // removed.
    if (_focusSubscribed)
        ApplicationEvents::FocusStateChanged.Remove(this, &PlayerBehaviour::OnFocusStateChanged);
}

void PlayerBehaviour::OnEnable() {
    Log.Debug("Player enabled");
    if (_playerCollider) _playerCollider->SetEnabled(true);
}

void PlayerBehaviour::OnDisable() {
    Log.Debug("Player Disabled");
    StopBody();
    if (_playerCollider) _playerCollider->SetEnabled(false);
}

void PlayerBehaviour::StopBody() {
    if (_rigid) _rigid->SetVelocity(glm::vec3(0.0f));
}

// Replaces the whole velocity, vertical part included, so nothing gained from gravity or contacts
// carries over to the next step.
void PlayerBehaviour::FixedUpdate() {
    if (_rigid) _rigid->SetVelocity(transform()->forward() * PlayerData::Instance().PlayerMovementSpeed());
}

void PlayerBehaviour::OnCollisionEnter(const Engine::Collision& collision) {
    if (collision.gameObject && collision.gameObject->CompareTag(_obstacleTag)) Die();
}

void PlayerBehaviour::OnTriggerEnter(Engine::Collider* other) {
    // A laser's damage volume is a trigger tagged as an obstacle.
    if (other && other->CompareTag(_obstacleTag)) Die();
}

void PlayerBehaviour::Die() {
    // Several obstacles touched in one step are one death.
    if (!enabled()) return;
    Log.Debug("Player Died");
    // Disabling comes before the event: further contacts return at the check above, and listeners
    // of PlayerDied find the player already disabled.
    SetEnabled(false);
    StopBody();
    PlayerDied.Raise();
}

void PlayerBehaviour::OnTriggerExit(Engine::Collider* other) {
    if (other && other->CompareTag(_islandTriggerTag))
        Tovane::Pooling::TovObjectPoolManager::Recycle(other->gameObject());
}

// Swaps the enabled flag with the cache. Losing focus while running stores true and disables;
// regaining it enables again and stores false. A player that was already disabled stores false and
// stays disabled on return.
void PlayerBehaviour::OnFocusStateChanged(bool isFocused) {
    const bool previous = enabled();
    SetEnabled(isFocused && _enabledStateCache);
    _enabledStateCache = previous;
}

} // namespace Game::Scripts
