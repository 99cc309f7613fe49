#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "level/ObstacleBehaviour.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"

namespace Game::Scripts {

/// One fracture branch: complete broken copies of the obstacle, least broken first. Each is a parent
/// object whose children are shards with a rigid body and a collider.
struct FractureDetails {
    std::vector<Engine::Ref<Engine::GameObject>> FracturedModels;

    template <class V> void Fields(V& v) { v("FracturedModels", FracturedModels); }
};

/// An obstacle that shows its damage: on enable it picks a fracture branch and as many crack stages
/// of it as it has hit points; every counted hit shows the stage matching the damage so far, and the
/// last stage shatters into shards blown apart from the impact point. Disabling it puts every shard
/// back. The broken copies are prepared ahead of time; nothing is cut at run time.
class BreakableObstacleBehaviour : public ObstacleBehaviour {
public:
    std::vector<FractureDetails> FractureDetailsList;
    /// Minimum closing speed for a collision to count.
    float SpeedRequiredToBreak = 0;
    std::vector<Engine::Ref<Engine::AudioClip>> ShatterSoundClips;
    std::vector<Engine::Ref<Engine::AudioClip>> CrackSoundClips;

    float HitPoints() const override { return _currentHitPoints; }
    /// Clamped to [0, largest float].
    void SetHitPoints(float value) override;
    void Initialize(int hitPoints, float rewardFactor) override;
    /// Breaks at point (world) unless already shattered.
    void BreakFunction(glm::vec3 point);

    /// The key of this obstacle's fracture-collision routine.
    const std::string& FractureCollisionDisablingKey() const;
    const std::vector<Engine::Ref<Engine::GameObject>>& SelectedFractures() const {
        return _selectedFractures;
    }
    int CurrentFracturePartIndex() const { return _currentFracturePartIndex; }
    bool Broken() const { return _broken; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;

    template <class V> void Fields(V& v) {
        ObstacleBehaviour::Fields(v);
        v("FractureDetailsList", FractureDetailsList);
        v("SpeedRequiredToBreak", SpeedRequiredToBreak);
        v("ShatterSoundClips", ShatterSoundClips);
        v("CrackSoundClips", CrackSoundClips);
        v("_thisRenderer", _thisRenderer);
    }

    Tovane::Logging::TovLog Log{"BreakableObstacleBehaviour", Tovane::Logging::DebugLevels::Warning};

private:
    void SelectFractures();
    void Break(glm::vec3 point);
    /// Shows the stage at the current index; when it shatters, its shards come in dynamic.
    void HandleFractures(bool shatters);
    void Crack(const std::vector<Engine::Ref<Engine::Rigidbody>>& shards);
    void Shatter(const std::vector<Engine::Ref<Engine::Rigidbody>>& shards, glm::vec3 point);
    Engine::Routine FractureCollisionDisabling();
    void PlaySound(const std::vector<Engine::Ref<Engine::AudioClip>>& clips);
    void Reset();

    std::vector<Engine::Ref<Engine::GameObject>> _selectedFractures;
    std::vector<glm::vec3> _lastFracturePositions;
    bool _broken = false;
    Engine::Ref<Engine::AudioSource> _attachedAudioSource;
    std::vector<Engine::Ref<Engine::Rigidbody>> _fracturesRigidbodies;
    Engine::Ref<Engine::Rigidbody> _thisRigidbody;
    Engine::Ref<Engine::Collider> _thisCollider;
    /// The whole obstacle's look, hidden while a crack stage is on show; authored when it sits on a
    /// child (primitive meshes are unit sized), else the object's own.
    Engine::Ref<Engine::Renderer> _thisRenderer;
    float _speedOfOther = 0;
    float _speedOfSelf = 0;
    int _currentFracturePartIndex = 0;
    int _soundNumber = 0;
    float _initialHitPoint = 0;
    float _currentHitPoints = 0;
    float _visualHitPoints = 0;
    /// Built on first use: every break and every return to the pool asks for it.
    mutable std::string _fractureCollisionDisablingKey;
};

} // namespace Game::Scripts
