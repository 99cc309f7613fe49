/*
 * Wears hit points down by collisions and announces hits and destruction through two class-wide
 * events. A collision goes through the virtual HitPoints and SetHitPoints, so a subclass can keep
 * the value elsewhere and still use this path. The destroyed flag closes the path until the next
 * enable.
 */
#include "level/ObstacleBehaviour.h"

#include "core/data/GameConfig.h"
#include "core/data/PlayerData.h"
#include "core/stats/RangedStats.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collision.h"
#include "platform/reflection/Reflect.h"
#include "runtime/utilities/TypeName.h"

TOV_COMPONENT(Game::Scripts::ObstacleBehaviour);

namespace Game::Scripts {
namespace {

// Static events outlive their subscribers, so they are emptied between engines; otherwise old
// listeners would still be called.
const Engine::ResetAfterEachEngine resetEvents([] {
    ObstacleBehaviour::ObstacleHit.Clear();
    ObstacleBehaviour::ObstacleDestroyed.Clear();
});

} // namespace

void ObstacleBehaviour::StoreHitPoints(float value, float& into) {
    into = value;
    if (Engine::WorldText* text = _hitPointsText.get()) text->gameObject()->SetActive(value > 0);
}

void ObstacleBehaviour::SetHitPoints(float value) {
    StoreHitPoints(value, _hitPoints);
}

void ObstacleBehaviour::Initialize(int hitPoints, float rewardFactor) {
    _rewardFactor = rewardFactor;
    SetHitPoints(static_cast<float>(hitPoints));
}

void ObstacleBehaviour::OnEnable() {
    if (Engine::WorldText* text = _hitPointsText.get())
        text->SetText(Tovane::Plugins::TovStats::Models::FloatText(HitPoints()));
    _destroyed = false;
}

void ObstacleBehaviour::OnCollisionEnter(const Engine::Collision& collision) {
    if (_destroyed) return;
    _lastHitBy = collision.collider;
    // Computed at each hit, so new fire power counts from the next collision. Fire power 3 with
    // factor 0.5 takes 10 hit points to 8.5.
    float damage =
        static_cast<float>(PlayerData::Instance().FirePower()) * GameConfig::Instance().PowerFactor;
    SetHitPoints(HitPoints() - damage);
    if (HitPoints() <= 0) {
        RaiseDestroyEvent();
        if (_useDefaultBreakAction) Engine::Object::Destroy(gameObject());
    }
    // The final hit is reported too, after the destroy event, so its listeners already see
    // Destroyed() as true. The object must still be usable here after the Destroy call.
    RaiseHitEvent();
}

void ObstacleBehaviour::RaiseDestroyEvent() {
    // Set before the events, so a collision caused by a listener is ignored.
    _destroyed = true;
    ObstacleDestroyed.Raise(this, LastHitBy());
    _obstacleDestroyed.Invoke(this);
}

void ObstacleBehaviour::RaiseHitEvent() {
    ObstacleHit.Raise(this, LastHitBy());
}

const Tovane::Logging::TovLog& ObstacleBehaviour::Log() {
    // Created lazily because typeid in the constructor would give the base class, not the concrete
    // type.
    if (!_logCreated) {
        std::string type = TovGenerics::Utilities::TypeName(typeid(*this));
        _tovLog = Tovane::Logging::TovLog(std::string(Engine::Reflection::UnqualifiedName(type)),
                                          Tovane::Logging::DebugLevels::Debug);
        _logCreated = true;
    }
    return _tovLog;
}

} // namespace Game::Scripts
