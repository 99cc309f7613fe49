/*
 * Holds the shared call log and the bodies that write to it, and registers the component types so
 * that files and copies can create them by name. Unregistered is deliberately absent from that
 * list.
 */
#include "TestComponents.h"

#include "platform/core/GameObject.h"

namespace AssetTests {

std::vector<std::string> calls;
int liveProbes = 0;

void CrateBehaviour::Awake() {
    calls.push_back(gameObject()->name() + ".Awake hp=" + std::to_string(hitPoints));
}
void CrateBehaviour::OnEnable() {
    calls.push_back(gameObject()->name() + ".OnEnable");
}
void CrateBehaviour::Start() {
    calls.push_back(gameObject()->name() + ".Start");
}
void CrateBehaviour::OnDestroy() {
    calls.push_back(gameObject()->name() + ".OnDestroy");
}

void ShelfBehaviour::Awake() {
    calls.push_back(gameObject()->name() + ".Awake");
    // Replaces the initial -1, so 0 means woken with no obstacle in its tree, not never woken.
    obstaclesInOwnTreeAtAwake = 0;
    for (const auto& obstacle : obstacles)
        if (obstacle && obstacle->transform()->IsChildOf(transform())) ++obstaclesInOwnTreeAtAwake;
}

TOV_COMPONENT(Probe);
TOV_COMPONENT(CrateBehaviour);
TOV_METHOD(CrateBehaviour, Shatter);
TOV_COMPONENT(ShelfBehaviour);
TOV_COMPONENT(ProjectileBehaviour);
TOV_COMPONENT(Marker);
TOV_COMPONENT(AbstractPart);

} // namespace AssetTests
