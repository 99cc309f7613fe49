#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/DrawItems.h"
#include "platform/render/Material.h"

namespace Engine {

class Camera;

/// Base of the components that draw in the scene. Draws while live (enabled, object active) with
/// its shared material and this renderer's own overrides (SetPropertyBlock), which never change the
/// material. Without a material it draws magenta and logs one error.
class Renderer : public Component {
public:
    ~Renderer() override;

    /// Live renderers, in no particular order.
    static const std::vector<Renderer*>& allRenderers();

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsEnabledSelf() const override { return _enabled; }

    Material* sharedMaterial() const { return _material.get(); }
    void SetSharedMaterial(Material* material) { _material = material; }
    /// Copies the block's values as this renderer's overrides (an empty block removes them).
    void SetPropertyBlock(const MaterialPropertyBlock& block) { _overrides = block; }
    /// Copies this renderer's overrides into the block.
    void GetPropertyBlock(MaterialPropertyBlock& outBlock) const { outBlock = _overrides; }
    bool HasPropertyBlock() const { return !_overrides.isEmpty(); }

    /// The material's values with this renderer's overrides on top.
    SurfaceValues ResolveSurface() const;
    /// Whether PrepareDraw would give a draw: the headless count needs no more.
    virtual bool HasDraw() const { return true; }
    /// Fills the draw for this camera; false when there is nothing to draw.
    virtual bool PrepareDraw(const Camera& camera, MeshDraw& outDraw) = 0;

    void OnEnable() override;
    void OnDisable() override;

    template <class V> void Fields(V& v) { v("material", _material); }

protected:
    Renderer() = default;

private:
    bool _enabled = true;
    Ref<Material> _material;
    MaterialPropertyBlock _overrides;
    mutable bool _reportedNoMaterial = false;
    int _slot = -1;
};

} // namespace Engine
