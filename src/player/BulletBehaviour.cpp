/*
 * Runs one flight of a pooled bullet, from being enabled to being handed back to the pool.
 * Enabling restarts the fade and starts a keyed countdown; a matching contact only raises a flag,
 * which the next FixedUpdate or Update turns into the recycling. Disabling stops the countdown, so
 * it cannot reach into the bullet's next flight. Game state changes switch the collider on or off
 * independently of all this.
 */
#include "player/BulletBehaviour.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collision.h"
#include "platform/reflection/Reflect.h"
#include "runtime/coroutines/CoroutineController.h"
#include "runtime/pool/TovObjectPoolManager.h"

TOV_COMPONENT(Game::Scripts::BulletBehaviour);

namespace Game::Scripts {
namespace {

using Tovane::Coroutines::CoroutineController;

constexpr const char* kColor = "_Color";

} // namespace

// Looked up on first use and kept; a lookup that found nothing is tried again on the next call.
Engine::Collider* BulletBehaviour::Collider() {
    if (!_collider) _collider = gameObject()->GetComponent<Engine::Collider>();
    return _collider.get();
}

void BulletBehaviour::Awake() {
    // The instance id keeps the keys of different bullets apart, so stopping one countdown leaves
    // the others running.
    _recycleRoutineKey = "RecycleBullet" + std::to_string(GetInstanceID());
    // The fade starts from the material's colour when the renderer has no override of its own.
    if (_renderer) {
        _renderer->GetPropertyBlock(_block);
        if (!_block.HasProperty(kColor) && _renderer->sharedMaterial())
            _block.SetColor(kColor, _renderer->sharedMaterial()->color());
    }
}

void BulletBehaviour::Start() {
    GameStateEvents::GameStateChanged.Add(this, &BulletBehaviour::OnGameStateChanged);
    _stateSubscribed = true;
}

void BulletBehaviour::OnDestroy() {
    // Start may never have run, in which case there is nothing to remove.
    if (_stateSubscribed)
        GameStateEvents::GameStateChanged.Remove(this, &BulletBehaviour::OnGameStateChanged);
}

void BulletBehaviour::OnEnable() {
    // A reused bullet ended its last flight opaque, so alpha and progress both go back to the
    // beginning.
    if (AnimateTransparency && _renderer) {
        WriteAlpha(FromAlpha);
        _progress = 0;
    }
    if (CoroutineController::IsCoroutineRunning(_recycleRoutineKey)) return;
    CoroutineController::StartCoroutine(RecycleLater(this), _recycleRoutineKey);
}

// A delayed action's work, without a callable to allocate for every shot.
Engine::Routine BulletBehaviour::RecycleLater(Engine::Ref<BulletBehaviour> self) {
    co_yield Engine::WaitForSecondsRealtime{RecycleDelay};
    if (self) self->Recycle();
}

void BulletBehaviour::OnDisable() {
    if (CoroutineController::IsCoroutineRunning(_recycleRoutineKey))
        CoroutineController::StopCoroutine(_recycleRoutineKey);
}

void BulletBehaviour::FixedUpdate() {
    if (_recycleRequested) Recycle();
}

void BulletBehaviour::Update() {
    if (_recycleRequested) {
        Recycle();
        return;
    }
    if (_progress >= 1 || !_renderer) return;
    // With frames of 0.05 s each adds 0.05 / 0.2 = 0.25, so the fade takes four; the cap keeps a
    // long frame from overshooting ToAlpha.
    _progress = std::min(1.0f, _progress + Engine::Time::deltaTime / AnimationDuration);
    WriteAlpha(FromAlpha + (ToAlpha - FromAlpha) * _progress);
}

void BulletBehaviour::WriteAlpha(float alpha) {
    // Only alpha changes; the red, green and blue already in the block are kept.
    Engine::Color color = _block.GetColor(kColor);
    color.a = alpha;
    _block.SetColor(kColor, color);
    _renderer->SetPropertyBlock(_block);
}

void BulletBehaviour::OnCollisionEnter(const Engine::Collision& collision) {
    Engine::GameObject* other = collision.gameObject.get();
    if (!other || !isActiveAndEnabled() || _recycleRequested) return;
    // The mask holds one bit per layer: layer 3 tests bit 8. Tags are compared only when the layer
    // did not match.
    bool recycle = (_layerCheck & (1 << other->layer())) != 0;
    for (std::size_t i = 0; !recycle && i < _tags.size(); ++i)
        recycle = other->CompareTag(_tags[i]);
    // Not during the contact's delivery: leaving the world now would keep it from the obstacle.
    if (recycle) _recycleRequested = true;
}

void BulletBehaviour::Recycle() {
    // Cleared before the hand-back, or the bullet would be recycled again as soon as its next
    // flight began.
    _recycleRequested = false;
    Tovane::Pooling::TovObjectPoolManager::Recycle(gameObject());
}

void BulletBehaviour::OnGameStateChanged(GameState, GameState to) {
    if (Engine::Collider* collider = Collider()) collider->SetEnabled(to == GameState::Playing);
}

} // namespace Game::Scripts
