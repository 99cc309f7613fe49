/*
 * Drives an obstacle from intact through crack stages to flying shards and back again for reuse.
 * Enabling picks the stages and notes the starting hit points; a hard enough collision lowers the
 * hit points, turns the damage share into a stage index and passes it through BreakFunction and
 * Break to HandleFractures, which swaps the visible model. When the index runs past the last
 * stage, Shatter frees the shards and starts a delayed routine that turns their colliders off.
 * Disabling runs Reset, which relies on the shard list and the recorded positions having matching
 * indices.
 */
#include "level/BreakableObstacleBehaviour.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/data/GameConfig.h"
#include "core/data/PlayerData.h"
#include "core/upgrades/NumberExtensions.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/physics/Collision.h"
#include "platform/reflection/Reflect.h"
#include "runtime/coroutines/CoroutineController.h"

TOV_COMPONENT(Game::Scripts::BreakableObstacleBehaviour);

namespace Game::Scripts {
namespace {

using Tovane::Coroutines::CoroutineController;

constexpr float kExplosionForce = 250;
constexpr float kExplosionRadius = 2;

void SetShardCollider(Engine::Rigidbody* shard, bool enabled) {
    if (auto* collider = shard->gameObject()->GetComponent<Engine::Collider>()) collider->SetEnabled(enabled);
}

/// Every enable and hit logs: the text is built only when it would show.
bool DebugShown(const Tovane::Logging::TovLog& log) {
    return log.Passes(Tovane::Logging::DebugLevels::Debug);
}

} // namespace

// The instance id makes the key differ between obstacles, so stopping the routine of one leaves
// the shards of another alone.
const std::string& BreakableObstacleBehaviour::FractureCollisionDisablingKey() const {
    if (_fractureCollisionDisablingKey.empty())
        _fractureCollisionDisablingKey = "FractureCollisionDisabling" + std::to_string(GetInstanceID());
    return _fractureCollisionDisablingKey;
}

// A hit stronger than what is left ends at 0, not below, which keeps the damage share in
// OnCollisionEnter from passing 1.
void BreakableObstacleBehaviour::SetHitPoints(float value) {
    StoreHitPoints(Engine::Mathf::Clamp(value, 0.0f, std::numeric_limits<float>::max()), _currentHitPoints);
}

void BreakableObstacleBehaviour::Initialize(int hitPoints, float rewardFactor) {
    // Sets the displayed number directly, so that Update does not count towards the new value from
    // the figure of an earlier use.
    _visualHitPoints = static_cast<float>(hitPoints);
    ObstacleBehaviour::Initialize(hitPoints, rewardFactor);
}

void BreakableObstacleBehaviour::Awake() {
    if (auto* source = gameObject()->GetComponent<Engine::AudioSource>()) source->SetPlayOnAwake(false);
    // Sized for the largest branch and stage now, so that breaking in play allocates nothing.
    std::size_t stages = 0;
    std::size_t shards = 0;
    for (const auto& branch : FractureDetailsList) {
        stages = std::max(stages, branch.FracturedModels.size());
        for (const auto& model : branch.FracturedModels)
            if (model) shards = std::max(shards, model->transform()->children().size());
    }
    _selectedFractures.reserve(stages);
    _fracturesRigidbodies.reserve(shards);
    _lastFracturePositions.reserve(shards);
    FractureCollisionDisablingKey();
}

void BreakableObstacleBehaviour::OnEnable() {
    ObstacleBehaviour::OnEnable();
    if (DebugShown(Log)) Log.Debug("Enable breakable: " + gameObject()->name());
    if (!_thisCollider) _thisCollider = gameObject()->GetComponent<Engine::Collider>();
    if (!_thisRigidbody) _thisRigidbody = gameObject()->GetComponent<Engine::Rigidbody>();
    // A renderer assigned in the asset data is kept; the object's own is looked up when there is
    // none.
    if (!_thisRenderer) _thisRenderer = gameObject()->GetComponent<Engine::Renderer>();
    if (_thisCollider) _thisCollider->SetEnabled(true);
    _attachedAudioSource = gameObject()->GetComponent<Engine::AudioSource>();
    if (_attachedAudioSource) _attachedAudioSource->SetVolume(0.2f);
    _currentFracturePartIndex = 0;
    // The hit points held now decide which stages are picked, and the next line keeps them as the
    // full value that damage is measured against and that Reset restores.
    SelectFractures();
    _initialHitPoint = HitPoints();
}

void BreakableObstacleBehaviour::SelectFractures() {
    _selectedFractures.clear();
    if (FractureDetailsList.empty()) {
        Log.Error("No fracture branch to select from.", "OnEnable");
        return;
    }
    // The upper bound has to be exclusive, since the result is used directly as an index into the
    // list.
    int branch = Engine::Random::Range(0, static_cast<int>(FractureDetailsList.size()));
    if (DebugShown(Log)) Log.Debug("Select fracture branch " + std::to_string(branch));
    const auto& models = FractureDetailsList[static_cast<std::size_t>(branch)].FracturedModels;
    const int n = static_cast<int>(models.size());
    const float hitPoints = HitPoints();
    if (n == 0) return;
    // Without hit points a single stage is enough: the first counted hit then gives index 1 in a
    // list of one, which shatters at once.
    if (hitPoints <= 0) {
        _selectedFractures.push_back(models.front());
        if (DebugShown(Log)) Log.Debug("Hit Points less than 0 => " + std::to_string(hitPoints));
        return;
    }
    if (hitPoints < static_cast<float>(n)) {
        if (DebugShown(Log))
            Log.Debug("Hit points less than fracture count in selected branch => " +
                      std::to_string(hitPoints) + " < " + std::to_string(n));
        // Picks a random run of neighbouring stages, about one for each hit point. With 3 hit
        // points and 5 stages the start lies between 0 and 2; a start of 1.4 gives the stages at
        // indices 1, 2 and 3. The min below keeps the index inside the list.
        const float start = Engine::Random::Range(0.0f, static_cast<float>(n) - hitPoints);
        // Counted in whole steps: adding 1 to a float start again and again drifts, and the run could
        // take one stage more than the hit points.
        const int first = static_cast<int>(start);
        const int count = static_cast<int>(std::ceil(hitPoints));
        for (int k = 0; k < count; ++k)
            _selectedFractures.push_back(models[static_cast<std::size_t>(std::min(first + k, n - 1))]);
    } else {
        _selectedFractures = models;
    }
    if (DebugShown(Log)) Log.Debug("Selected fracture count : " + std::to_string(_selectedFractures.size()));
}

void BreakableObstacleBehaviour::Update() {
    const float hitPoints = HitPoints();
    // The shown number closes 30 % of the gap per frame and snaps once the gap is below 1, as it
    // would otherwise approach the target without reaching it. Falling from 10 to 0 it shows 7,
    // then 4.9, then 3.43.
    if (std::abs(hitPoints - _visualHitPoints) < 1)
        _visualHitPoints = hitPoints;
    else
        _visualHitPoints += (hitPoints - _visualHitPoints) * 0.3f;
    if (Engine::WorldText* text = HitPointsText())
        text->SetText(NumberExtensions::GetFormattedValue(static_cast<double>(_visualHitPoints)));
}

void BreakableObstacleBehaviour::OnCollisionEnter(const Engine::Collision& collision) {
    // Recorded before the speed test, so a touch too slow to do damage still counts as the last
    // hit.
    SetLastHitBy(collision.collider.get());
    // By now the step has resolved the contact (a bullet that stopped dead reads 0): the other body's
    // speed is taken from the approach the contact began with.
    glm::vec3 ownVelocity = _thisRigidbody ? _thisRigidbody->velocity() : glm::vec3(0.0f);
    // Adding the obstacle's own velocity turns the relative velocity back into that of the other
    // body: a relative 8 plus an own 2 in the same direction gives 10.
    if (collision.rigidbody) _speedOfOther = glm::length(collision.relativeVelocity + ownVelocity);
    if (_thisRigidbody) _speedOfSelf = glm::length(ownVelocity);
    if (_speedOfOther + _speedOfSelf < SpeedRequiredToBreak) return;
    SetHitPoints(HitPoints() - static_cast<float>(PlayerData::Instance().FirePower()));
    // Raised after the subtraction, so listeners that read HitPoints see the reduced value.
    RaiseHitEvent();
    // The share of damage done picks the stage. With 10 hit points at the start, 4 stages and 7
    // left, t is 0.3 and 0.3 x 4 = 1.2 gives index 1. At 0 left the index is 4, one past the last
    // stage, which means shatter.
    float t = 1 - HitPoints() / _initialHitPoint;
    // Starting hit points of 0 make the division yield NaN or infinity; both count as full damage.
    if (std::isnan(t) || t == -std::numeric_limits<float>::infinity()) t = 1;
    _currentFracturePartIndex = static_cast<int>(
        Engine::Mathf::Lerp(0.0f, static_cast<float>(_selectedFractures.size()), Engine::Mathf::Clamp01(t)));
    glm::vec3 point = collision.contacts.empty() ? transform()->position() : collision.contacts.front().point;
    BreakFunction(point);
}

// Deals no damage itself: the stage comes from the index left by the last counted hit, or 0 after
// enabling.
void BreakableObstacleBehaviour::BreakFunction(glm::vec3 point) {
    Log.Debug(_broken ? "IsBroken True" : "IsBroken False", "BreakFunction");
    if (!_broken) Break(point);
}

void BreakableObstacleBehaviour::Break(glm::vec3 point) {
    if (_selectedFractures.empty()) {
        Log.Error("_selectedFractures is empty! HALT", "Break");
        return;
    }
    // Must be worked out before HandleFractures, which limits the index to the last stage and so
    // erases the sign that the obstacle is used up.
    const bool shatters = _currentFracturePartIndex >= static_cast<int>(_selectedFractures.size());
    HandleFractures(shatters);
    if (!shatters) return;
    Log.Debug("Will shatter!");
    Shatter(_fracturesRigidbodies, point);
    if (_thisCollider) _thisCollider->SetEnabled(false);
    _broken = true;
}

void BreakableObstacleBehaviour::HandleFractures(bool shatters) {
    // The stage on show is found through the parent of its first shard and hidden before the list
    // is refilled for the next one.
    if (!_fracturesRigidbodies.empty() && _fracturesRigidbodies.front())
        _fracturesRigidbodies.front()->transform()->parent()->gameObject()->SetActive(false);
    _currentFracturePartIndex =
        std::min(_currentFracturePartIndex, static_cast<int>(_selectedFractures.size()) - 1);
    Engine::GameObject* stage = _selectedFractures[static_cast<std::size_t>(_currentFracturePartIndex)].get();
    if (!stage) return;
    stage->transform()->SetLocalScale(transform()->localScale());
    // Refilled in place: a hit allocates nothing once the list has grown.
    _fracturesRigidbodies.clear();
    for (Engine::Transform* child : stage->transform()->children())
        if (auto* body = child->gameObject()->GetComponent<Engine::Rigidbody>())
            _fracturesRigidbodies.push_back(body);
    // A body changes kind only by leaving the physics world and coming back: a shard made dynamic
    // before its stage shows enters the world once, as what it will be.
    if (shatters)
        for (const auto& shard : _fracturesRigidbodies)
            shard->SetKinematic(false);
    stage->SetActive(true);
    if (_thisRenderer) _thisRenderer->SetEnabled(false);
    PlaySound(CrackSoundClips);
    if (!shatters) Crack(_fracturesRigidbodies);
}

// Holds the shards in place as mere looks: kinematic and without colliders, they leave the hits to
// the obstacle's own collider.
void BreakableObstacleBehaviour::Crack(const std::vector<Engine::Ref<Engine::Rigidbody>>& shards) {
    for (const auto& shard : shards) {
        shard->SetKinematic(true);
        SetShardCollider(shard.get(), false);
    }
}

void BreakableObstacleBehaviour::Shatter(const std::vector<Engine::Ref<Engine::Rigidbody>>& shards,
                                         glm::vec3 point) {
    if (_thisCollider) _thisCollider->SetEnabled(false);
    PlaySound(ShatterSoundClips);
    for (const auto& ref : shards) {
        Engine::Rigidbody* shard = ref.get();
        // Taken before the explosion moves the shard, so that Reset can put it back. A missing
        // shard still adds an entry, because Reset pairs positions with shards by index.
        _lastFracturePositions.push_back(shard ? shard->transform()->localPosition() : glm::vec3(0.0f));
        if (!shard) {
            Log.Debug("Shard == null => True", "Shatter");
            continue;
        }
        SetShardCollider(shard, true);
        shard->AddExplosionForce(kExplosionForce, point, kExplosionRadius);
    }
    // Started under this obstacle's key, so that Reset can find the routine and stop it.
    CoroutineController::StartCoroutine(FractureCollisionDisabling(), FractureCollisionDisablingKey());
    RaiseDestroyEvent();
}

Engine::Routine BreakableObstacleBehaviour::FractureCollisionDisabling() {
    // The obstacle may be destroyed during the wait, so members are reached through this reference
    // after it has been checked again.
    Engine::Ref<BreakableObstacleBehaviour> self = this;
    if (_thisCollider) _thisCollider->SetEnabled(false);
    co_yield Engine::WaitForSeconds{GameConfig::FractureColliderDisableDelay};
    if (!self) co_return;
    for (const auto& shard : self->_fracturesRigidbodies)
        if (shard) SetShardCollider(shard.get(), false);
}

void BreakableObstacleBehaviour::PlaySound(const std::vector<Engine::Ref<Engine::AudioClip>>& clips) {
    if (!GameConfig::Instance().IsSoundEnabled || clips.empty() || !_attachedAudioSource) return;
    _soundNumber = Engine::Random::Range(0, static_cast<int>(clips.size()));
    _attachedAudioSource->SetClip(clips[static_cast<std::size_t>(_soundNumber)].get());
    _attachedAudioSource->Play();
}

void BreakableObstacleBehaviour::OnDisable() {
    Reset();
}

void BreakableObstacleBehaviour::Reset() {
    const std::string& key = FractureCollisionDisablingKey();
    // Left running, the routine could wake after the obstacle is back in use and switch off the
    // colliders of newly shattered shards too early.
    if (CoroutineController::IsCoroutineRunning(key)) {
        CoroutineController::StopCoroutine(key);
        Log.Debug("Stopped fracture collision disabling routine");
    }
    for (const auto& stage : _selectedFractures)
        if (stage) stage->SetActive(false);
    _selectedFractures.clear();
    if (_thisRenderer) _thisRenderer->SetEnabled(true);
    if (_thisCollider) _thisCollider->SetEnabled(true);
    _broken = false;
    SetHitPoints(_initialHitPoint);
    // Positions are recorded in Shatter alone, so an obstacle that was merely cracked stops here:
    // its shards never moved and its stages are already hidden.
    if (_fracturesRigidbodies.empty() || _lastFracturePositions.empty()) return;
    for (std::size_t i = 0; i < _fracturesRigidbodies.size() && i < _lastFracturePositions.size(); ++i) {
        Engine::Rigidbody* shard = _fracturesRigidbodies[i].get();
        if (!shard) continue;
        // Made kinematic before being moved, so that physics no longer drives the shard away from
        // its restored place.
        shard->SetKinematic(true);
        SetShardCollider(shard, false);
        shard->transform()->SetLocalPosition(_lastFracturePositions[i]);
        // Rotations are not recorded, so the shards have to be authored without a local rotation
        // of their own to come back as they were.
        shard->transform()->SetLocalRotation(glm::identity<glm::quat>());
    }
    if (_fracturesRigidbodies.front())
        _fracturesRigidbodies.front()->transform()->parent()->gameObject()->SetActive(false);
    _lastFracturePositions.clear();
    _fracturesRigidbodies.clear();
    Log.Debug("Cleared last fracture position collection");
}

} // namespace Game::Scripts
