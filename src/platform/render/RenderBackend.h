#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/DrawItems.h"
#include "platform/render/GpuSlot.h"

namespace Engine {

class RenderTexture;

/// What the drawing system asks of a GPU. Two implementations: NullBackend (headless: nothing is
/// drawn) and GlBackend (OpenGL 3.3 core in an SDL window, also offscreen). The frame's target is
/// the screen unless SetTarget names a render texture. One backend is current at a time.
class RenderBackend {
public:
    RenderBackend();
    virtual ~RenderBackend();
    RenderBackend(const RenderBackend&) = delete;
    RenderBackend& operator=(const RenderBackend&) = delete;

    /// The newest backend still alive; null when there is none.
    static RenderBackend* Current();
    /// Unique for the process: tells a GPU slot whether it was filled by this backend.
    std::uint64_t id() const { return _id; }
    /// False for the null backend: nothing is drawn and no pixels can be read.
    virtual bool drawsPixels() const = 0;

    /// Starts a frame on a screen of this size in pixels.
    virtual void BeginFrame(int screenWidth, int screenHeight) = 0;
    /// Where the next clears and draws go: a render texture, or the screen when null.
    virtual void SetTarget(const RenderTexture* target) = 0;
    virtual void Clear(bool color, bool depth, Color clearColor) = 0;
    virtual void SetView(const ViewState& view) = 0;
    virtual void DrawMesh(const MeshDraw& draw) = 0;
    /// Draws UI triangles over the current target, whose size in pixels is given.
    virtual void DrawUI(const UIDrawList& list, int targetWidth, int targetHeight) = 0;
    /// Blurs the texture in place: a separable Gaussian, spread in pixels, repeated.
    virtual void Blur(const RenderTexture& texture, float spread, int iterations) = 0;
    /// The pixels of a render texture, or of the screen when null: RGBA rows from the bottom.
    /// False when there are none (null backend).
    virtual bool ReadPixels(const RenderTexture* source, std::vector<std::uint8_t>& outRgba, int& outWidth,
                            int& outHeight) = 0;
    /// Shows the frame on the window.
    virtual void Present() = 0;

    /// Draw calls since BeginFrame.
    int drawCalls() const { return _drawCalls; }

    /// Frees the GPU copy of a texture or mesh if the current backend made it.
    static void ReleaseTexture(GpuSlot& slot);
    static void ReleaseMesh(GpuSlot& slot);

protected:
    virtual void FreeTexture(GpuSlot& slot) = 0;
    virtual void FreeMesh(GpuSlot& slot) = 0;
    int _drawCalls = 0;

private:
    std::uint64_t _id;
    RenderBackend* _previous;
};

} // namespace Engine
