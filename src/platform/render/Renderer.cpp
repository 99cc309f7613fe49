/*
 * Keeps the process-wide list of live renderers and resolves their surface values. OnEnable
 * appends the renderer and stores its index, which OnDisable needs to remove it without a search,
 * so the two must run in pairs.
 */
#include "platform/render/Renderer.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

namespace Engine {
namespace {
std::vector<Renderer*>& Live() {
    static std::vector<Renderer*> renderers;
    return renderers;
}
} // namespace

Renderer::~Renderer() = default;

const std::vector<Renderer*>& Renderer::allRenderers() {
    return Live();
}

void Renderer::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    RefreshLive();
}

void Renderer::OnEnable() {
    _slot = static_cast<int>(Live().size());
    Live().push_back(this);
}

void Renderer::OnDisable() {
    std::vector<Renderer*>& live = Live();
    // The last renderer fills the gap and takes over its index, which is why the list's order
    // changes. If this one is last, both assignments change nothing.
    live[static_cast<std::size_t>(_slot)] = live.back();
    live[static_cast<std::size_t>(_slot)]->_slot = _slot;
    live.pop_back();
    _slot = -1;
}

SurfaceValues Renderer::ResolveSurface() const {
    if (const Material* material = _material.get()) return material->Resolve(&_overrides.sheet());
    if (!_reportedNoMaterial) {
        // Logged once per renderer, not at each draw.
        _reportedNoMaterial = true;
        Debug::LogError("The renderer on '" + gameObject()->name() + "' has no material; drawn magenta.");
    }
    SurfaceValues surface;
    surface.color = Color::magenta;
    surface.lit = false;
    return surface;
}

} // namespace Engine
