#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/render/Renderer.h"

namespace Game::Scripts {

/// Whose renderers a renderer disabler collects: its object and all below it, or its object alone.
enum class TransformTarget {
    Children = 0,
    This = 1,
};

/// Switches a set of renderers together: the constant ones and those it collects from its object
/// (and, by choice, its children). Enabling the component puts every one of them in
/// defaultRenderState.
class RendererDisablerBehaviour : public Engine::Behaviour {
public:
    bool defaultRenderState = true;

    void EnableRenderers() { SetRenderers(true); }
    void DisableRenderers() { SetRenderers(false); }
    const std::vector<Engine::Ref<Engine::Renderer>>& Renderers() const { return _renderers; }

    void Awake() override;
    void OnEnable() override;

    template <class V> void Fields(V& v) {
        v("_targetTransform", _targetTransform);
        v("defaultRenderState", defaultRenderState);
        v("_constantRenderers", _constantRenderers);
        v("_automaticallyCheckForChildren", _automaticallyCheckForChildren);
        v("_checkOneTime", _checkOneTime);
    }

private:
    void Collect(TransformTarget target);
    void SetRenderers(bool enabled);

    TransformTarget _targetTransform = TransformTarget::Children;
    std::vector<Engine::Ref<Engine::Renderer>> _constantRenderers;
    bool _automaticallyCheckForChildren = true;
    bool _checkOneTime = false;
    std::vector<Engine::Ref<Engine::Renderer>> _renderers;
};

} // namespace Game::Scripts
