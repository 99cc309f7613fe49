/*
 * Gathers renderers on Awake and switches them together with a fixed list. Enabling the component
 * may gather them again before it applies the default state.
 */
#include "screens/presentation/RendererDisablerBehaviour.h"

#include "platform/reflection/Reflect.h"

TOV_ENUM(Game::Scripts::TransformTarget, {"Children", Game::Scripts::TransformTarget::Children},
         {"This", Game::Scripts::TransformTarget::This});
TOV_COMPONENT(Game::Scripts::RendererDisablerBehaviour);
TOV_METHOD(Game::Scripts::RendererDisablerBehaviour, EnableRenderers);
TOV_METHOD(Game::Scripts::RendererDisablerBehaviour, DisableRenderers);

namespace Game::Scripts {

void RendererDisablerBehaviour::Awake() {
    if (_automaticallyCheckForChildren) Collect(_targetTransform);
}

void RendererDisablerBehaviour::OnEnable() {
    // Collecting again picks up renderers added below the object since Awake. With _checkOneTime
    // set, the first collection stands.
    if (!_checkOneTime && _automaticallyCheckForChildren) Collect(TransformTarget::Children);
    // Comes after collecting so that new renderers get the state too. It overrides an earlier
    // EnableRenderers or DisableRenderers call.
    SetRenderers(defaultRenderState);
}

void RendererDisablerBehaviour::Collect(TransformTarget target) {
    std::vector<Engine::Renderer*> found;
    if (target == TransformTarget::Children)
        gameObject()->GetComponentsInChildren<Engine::Renderer>(found, true);
    else
        gameObject()->GetComponents<Engine::Renderer>(found);
    // Replaces the old list, so collecting again adds no duplicates.
    _renderers.assign(found.begin(), found.end());
}

void RendererDisablerBehaviour::SetRenderers(bool enabled) {
    for (const auto& renderer : _constantRenderers)
        if (renderer) renderer->SetEnabled(enabled);
    for (const auto& renderer : _renderers)
        if (renderer) renderer->SetEnabled(enabled);
}

} // namespace Game::Scripts
