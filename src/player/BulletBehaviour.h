#pragma once
#include <string>
#include <vector>

#include "core/session/GameStateEvents.h"
#include "platform/core/Behaviour.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace Game::Scripts {

/// A pooled bullet: fades in when it appears, goes back to its pool once the step's contacts have
/// been delivered when it touched one of its layers or tags, or 4 seconds of real time after it appeared, and
/// passes through everything while the game is not being played.
class BulletBehaviour : public Engine::Behaviour {
public:
    static constexpr bool AnimateTransparency = true;
    /// Seconds of scaled time.
    static constexpr float AnimationDuration = 0.2f;
    static constexpr float FromAlpha = 0;
    static constexpr float ToAlpha = 1;
    /// Real seconds a bullet lives at most.
    static constexpr float RecycleDelay = 4;

    /// "RecycleBullet" followed by the instance's id.
    const std::string& RecycleRoutineKey() const { return _recycleRoutineKey; }
    Engine::Collider* Collider();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;

    template <class V> void Fields(V& v) {
        v("_tags", _tags);
        v("_layerCheck", _layerCheck);
        v("_renderer", _renderer);
    }

private:
    void OnGameStateChanged(GameState from, GameState to);
    void WriteAlpha(float alpha);
    void Recycle();
    /// Returns the bullet to its pool after RecycleDelay seconds of real time, unless it is gone.
    static Engine::Routine RecycleLater(Engine::Ref<BulletBehaviour> self);

    std::vector<std::string> _tags;
    int _layerCheck = 0;
    Engine::Ref<Engine::Renderer> _renderer;
    Engine::Ref<Engine::Collider> _collider;
    Engine::MaterialPropertyBlock _block;
    float _progress = 1;
    std::string _recycleRoutineKey;
    bool _stateSubscribed = false;
    /// A contact asked for the pool; done before the next step or frame.
    bool _recycleRequested = false;
};

} // namespace Game::Scripts
