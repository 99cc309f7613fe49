#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/render/DrawItems.h"
#include "platform/render/RenderBackend.h"
#include "platform/ui/UIPainter.h"

namespace Engine {

class Camera;

/// The drawing system of the running engine: each frame (DrawFrame, in Loop::Draw) every live
/// camera draws, lowest depth first (its renderers, nearest opaque first, then blended ones
/// farthest first, then the world texts it sees), then the screen-space canvases are drawn over
/// the screen, a requested screenshot is taken, and the frame is shown. Owns the backend.
class Graphics {
public:
    explicit Graphics(std::unique_ptr<RenderBackend> backend);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    /// The running engine's drawing system; null when there is none.
    static Graphics* Get();

    RenderBackend& backend() { return *_backend; }

    /// Draws and shows one frame.
    void DrawFrame();
    /// Draws one camera into its target now.
    void RenderCamera(Camera& camera);

    /// Writes the next drawn frame to a PNG file (the screen's size). The headless backend has no
    /// pixels: the request is refused with an error.
    void CaptureScreenshot(std::string file);
    /// Draw calls of the last frame.
    int drawCalls() const { return _drawCalls; }

private:
    struct Item {
        MeshDraw draw;
        float distance;
    };
    void CollectDraws(Camera& camera);
    void WriteScreenshot();

    std::unique_ptr<RenderBackend> _backend;
    std::vector<Camera*> _cameras;
    std::vector<Item> _opaque;
    std::vector<Item> _transparent;
    UIPainter _painter;
    UIDrawList _ui;
    std::string _screenshotFile;
    std::vector<std::uint8_t> _pixels;
    int _drawCalls = 0;
};

/// Screenshots of the running engine (see Graphics::CaptureScreenshot).
class ScreenCapture {
public:
    static void CaptureScreenshot(const std::string& file);
};

} // namespace Engine
