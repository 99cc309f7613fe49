/*
 * Keeps the enabled lights in the order they were enabled, so a light switched off and on again
 * moves to the end of the list.
 */
#include "platform/render/Light.h"

#include <algorithm>

#include "platform/reflection/Reflect.h"

TOV_COMPONENT(Engine::Light);

namespace Engine {
namespace {
std::vector<Light*>& Live() {
    static std::vector<Light*> lights;
    return lights;
}
} // namespace

const std::vector<Light*>& Light::allLights() {
    return Live();
}

void Light::OnEnable() {
    Live().push_back(this);
}

void Light::OnDisable() {
    Live().erase(std::remove(Live().begin(), Live().end(), this), Live().end());
}

} // namespace Engine
