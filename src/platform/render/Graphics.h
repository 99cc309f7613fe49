#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/render/DrawItems.h"
#include "platform/render/RenderBackend.h"
#include "platform/ui/UIPainter.h"

namespace Engine {

class Camera;

/// Where an engine draws once it opens a window: a real one with a display, offscreen without.
struct GraphicsOptions {
    /// The window's size in pixels.
    int width = 720;
    int height = 1280;
    std::string title = "tov-game";
};

/// The drawing system of the running engine (a system of the frame loop). It starts headless
/// (nothing drawn; the screen is 720 x 1280 for layout and hit-testing) until OpenWindow. Each
/// frame (DrawFrame, after LateUpdate) every live camera draws, lowest depth first (its renderers, nearest
/// opaque first, then blended ones farthest first, then the world texts it sees), then the screen-space
/// canvases are drawn over the screen, a requested screenshot is taken, and the frame is shown. Headless,
/// the draws are only counted and the canvases' layout groups laid out; no text or image is painted,
/// since nothing would see it. Owns the backend.
class Graphics final : public EngineSystem {
public:
    Graphics();
    ~Graphics() override;
    const char* name() const override { return "the drawing system"; }

    /// Draws into a window of this size from now on (offscreen when there is no display); its
    /// input events reach the engine's input. False (logged) when no window or GL context can be
    /// made: the engine goes on headless.
    bool OpenWindow(const GraphicsOptions& options = {});
    /// Hands the window's events on (window events to the engine, the rest to input).
    void PumpWindowEvents();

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
    void CountDraws(const Camera& camera);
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
