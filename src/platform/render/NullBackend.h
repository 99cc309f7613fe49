#pragma once
#include "platform/render/RenderBackend.h"

namespace Engine {

/// The headless backend: accepts every call and draws nothing, so layout, hit-testing and text
/// measuring run without a GPU. Draw calls are still counted.
class NullBackend final : public RenderBackend {
public:
    bool drawsPixels() const override { return false; }
    void BeginFrame(int, int) override { _drawCalls = 0; }
    void SetTarget(const RenderTexture*) override {}
    void Clear(bool, bool, Color) override {}
    void SetView(const ViewState&) override {}
    void DrawMesh(const MeshDraw&) override { ++_drawCalls; }
    void DrawUI(const UIDrawList& list, int, int) override {
        _drawCalls += static_cast<int>(list.batches.size());
    }
    void Blur(const RenderTexture&, float, int) override {}
    bool ReadPixels(const RenderTexture*, std::vector<std::uint8_t>&, int&, int&) override { return false; }
    void Present() override {}

protected:
    void FreeTexture(GpuSlot&) override {}
    void FreeMesh(GpuSlot&) override {}
};

} // namespace Engine
