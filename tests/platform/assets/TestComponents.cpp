#include "TestComponents.h"

#include "platform/core/GameObject.h"

namespace AssetTests {

std::vector<std::string> calls;
int liveProbes = 0;

void ObstacleBehaviour::Awake() {
    calls.push_back(gameObject()->name() + ".Awake hp=" + std::to_string(hitPoints));
}
void ObstacleBehaviour::OnEnable() {
    calls.push_back(gameObject()->name() + ".OnEnable");
}
void ObstacleBehaviour::Start() {
    calls.push_back(gameObject()->name() + ".Start");
}
void ObstacleBehaviour::OnDestroy() {
    calls.push_back(gameObject()->name() + ".OnDestroy");
}

void IslandBehaviour::Awake() {
    calls.push_back(gameObject()->name() + ".Awake");
    obstaclesInOwnTreeAtAwake = 0;
    for (const auto& obstacle : obstacles)
        if (obstacle && obstacle->transform()->IsChildOf(transform())) ++obstaclesInOwnTreeAtAwake;
}

TOV_COMPONENT(Probe);
TOV_COMPONENT(ObstacleBehaviour);
TOV_METHOD(ObstacleBehaviour, Shatter);
TOV_COMPONENT(IslandBehaviour);
TOV_COMPONENT(BulletBehaviour);
TOV_COMPONENT(Marker);
TOV_COMPONENT(AbstractPart);

} // namespace AssetTests
