/*
 * Casts a ray from the start point and fits the end point, end effect and damage volume to what it
 * reaches. Enabling switches the effect objects on and places the beam once; the physics step
 * repeats the placement while _updateEndPoint is set. TurnOff switches the objects off but leaves
 * the component itself enabled.
 */
#include "level/LaserEmitterBehaviour.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/reflection/Reflect.h"

TOV_COMPONENT(Game::Scripts::LaserEmitterBehaviour);
namespace {
// TurnOff is overloaded, so the cast is needed to pick the member; both overloads are registered
// under one name and differ by parameter.
const Engine::Reflection::MethodRegistration turnOffByObstacle{
    "TurnOff", static_cast<void (Game::Scripts::LaserEmitterBehaviour::*)(Game::Scripts::ObstacleBehaviour*)>(
                   &Game::Scripts::LaserEmitterBehaviour::TurnOff)};
const Engine::Reflection::MethodRegistration turnOff{
    "TurnOff", static_cast<void (Game::Scripts::LaserEmitterBehaviour::*)()>(
                   &Game::Scripts::LaserEmitterBehaviour::TurnOff)};
} // namespace

namespace Game::Scripts {

void LaserEmitterBehaviour::SetEffects(bool on) {
    for (const auto& object : {_damageVolume, _startPointParticle, _endPointParticle})
        if (object) object->SetActive(on);
}

void LaserEmitterBehaviour::OnEnable() {
    SetEffects(true);
    UpdateBeam();
}

void LaserEmitterBehaviour::FixedUpdate() {
    if (_updateEndPoint) UpdateBeam();
}

void LaserEmitterBehaviour::UpdateBeam() {
    if (!_laserStartPoint || !_laserEndPoint) return;
    const glm::vec3 start = _laserStartPoint->position();
    const glm::vec3 direction = _laserStartPoint->forward();
    Engine::RaycastHit hit;
    const bool blocked = Engine::Physics::Raycast(start, direction, hit, MaxBeamLength, _layerMask);
    _laserEndPoint->SetPosition(blocked ? hit.point : start + direction * MaxBeamLength);
    const glm::vec3 end = _laserEndPoint->position();
    if (_endPointParticle) _endPointParticle->transform()->SetPosition(end);
    if (Engine::GameObject* volume = _damageVolume.get()) {
        volume->transform()->SetPosition((start + end) / 2.0f);
        glm::vec3 scale = volume->transform()->localScale();
        // Only the x scale follows the beam: with ends at z 0 and z 8 the centre is z 4 and the x
        // scale 8. The other two scales keep their thickness.
        volume->transform()->SetLocalScale({glm::length(end - start), scale.y, scale.z});
    }
}

void LaserEmitterBehaviour::TurnOff(ObstacleBehaviour*) {
    TurnOff();
}

void LaserEmitterBehaviour::TurnOff() {
    SetEffects(false);
}

} // namespace Game::Scripts
