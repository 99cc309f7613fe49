/*
 * Draws frames through a backend, a NullBackend until OpenWindow succeeds in making a GL one.
 * DrawFrame renders the cameras in depth order, draws the canvases over the screen, writes a
 * requested screenshot and presents. RenderCamera clears the target, then draws opaque meshes,
 * transparent meshes and world texts, and blurs last; without pixels it only counts the draws. The
 * item lists and _ui are shared by the cameras and refilled for each, so nothing in them may be
 * kept past one camera's pass.
 */
#include "platform/render/Graphics.h"

#include <algorithm>

#include <stb_image_write.h>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Loop.h"
#include "platform/core/Transform.h"
#include "platform/input/InputSystem.h"
#include "platform/input/SdlInputSource.h"
#include "platform/render/BlurEffect.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/NullBackend.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"
#include "platform/render/gl/GlBackend.h"
#include "platform/window/Screen.h"
#include "platform/window/Window.h"

namespace Engine {
namespace {

ViewState MakeView(const Camera& camera) {
    ViewState view;
    view.view = camera.worldToCameraMatrix();
    view.projection = camera.projectionMatrix();
    view.cameraPosition = camera.transform()->position();
    view.ambient = RenderSettings::ambientLight;
    const std::vector<Light*>& lights = Light::allLights();
    if (lights.empty()) {
        // Black light adds nothing, so the default direction can stay.
        view.lightColor = Color::black;
    } else {
        // Only the first light in the list is used; further ones have no effect on the view.
        view.lightDirection = lights.front()->transform()->forward();
        view.lightColor = lights.front()->color * lights.front()->intensity;
    }
    // Returning here leaves fogMode at 0, which is off.
    if (!RenderSettings::fog) return view;
    view.fogMode = static_cast<int>(RenderSettings::fogMode);
    view.fogColor = RenderSettings::fogColor;
    view.fogStart = RenderSettings::fogStartDistance;
    view.fogEnd = RenderSettings::fogEndDistance;
    view.fogDensity = RenderSettings::fogDensity;
    // The gradient keyword wins when both are enabled. Distances, density and mode still come from
    // RenderSettings in either case.
    if (Shader::IsKeywordEnabled("tovane_fog_globalgradient")) {
        view.fogSource = FogSource::GlobalGradient;
        view.fogGradient = Shader::GetGlobalTexture("_GlobalFogTex");
        if (!view.fogGradient) view.fogGradient = Texture2D::missing();
    } else if (Shader::IsKeywordEnabled("tovane_fog_globalcolor")) {
        view.fogSource = FogSource::GlobalColor;
        view.fogColor = Shader::GetGlobalColor("_GlobalFogCol");
    }
    return view;
}

} // namespace

// Drawing settings are process-wide; every engine starts with the defaults.
const ResetAfterEachEngine resetDrawingSettings([] {
    RenderSettings::Reset();
    Shader::ResetGlobals();
    Screen::Reset();
});

Graphics::Graphics() : _backend(std::make_unique<NullBackend>()) {
    const GraphicsOptions headless;
    // Cameras and canvases take their size from Screen, so it needs a resolution even without a
    // window.
    Screen::SetResolution(headless.width, headless.height);
}

Graphics::~Graphics() = default;

Graphics* Graphics::Get() {
    return Loop::Exists() ? Loop::Instance().graphics() : nullptr;
}

bool Graphics::OpenWindow(const GraphicsOptions& options) {
    std::unique_ptr<GlBackend> backend = GlBackend::Create(options.width, options.height, options.title);
    // On failure the current backend stays in place and drawing goes on with it.
    if (!backend) return false;
    backend->window().SetVSync(Application::vSyncCount > 0);
    Window::SetEventListener([](const SDL_Event& event) {
        // Looked up for each event, so events that arrive while there is no input system are
        // dropped.
        if (InputSystem* input = InputSystem::Instance())
            FeedSdlEvent(*input, event, {Screen::width(), Screen::height()});
    });
    _backend = std::move(backend);
    return true;
}

void Graphics::PumpWindowEvents() {
    if (Window* window = Window::Current()) window->PumpEvents();
}

void Graphics::DrawFrame() {
    _backend->BeginFrame(Screen::width(), Screen::height());
    // Sorts a copy: the live list's own order decides which camera Camera::main() finds.
    _cameras = Camera::allCameras();
    // Ties go by creation; std::sort, unlike stable_sort, needs no buffer.
    std::sort(_cameras.begin(), _cameras.end(), [](const Camera* a, const Camera* b) {
        return a->depth < b->depth || (a->depth == b->depth && a->GetInstanceID() < b->GetInstanceID());
    });
    bool screenCleared = false;
    for (Camera* camera : _cameras) {
        // A camera without a target texture counts whatever its clearFlags are; the black clear
        // below is for frames where no camera draws to the screen.
        screenCleared = screenCleared || !camera->targetTexture;
        RenderCamera(*camera);
    }
    // The last camera may have left its texture as the target.
    _backend->SetTarget(nullptr);
    if (!screenCleared) _backend->Clear(true, true, Color::black);
    // World texts of the last camera may still be in the list and would be drawn again over the
    // screen.
    _ui.Clear();
    // Without pixels the canvases are still laid out, but no triangles are made for them.
    if (_backend->drawsPixels())
        _painter.PaintCanvases(_ui);
    else
        _painter.LayOutCanvases();
    _backend->DrawUI(_ui, Screen::width(), Screen::height());
    // Must come before Present, after which the back buffer's contents are no longer defined.
    if (!_screenshotFile.empty()) WriteScreenshot();
    _drawCalls = _backend->drawCalls();
    _backend->Present();
}

void Graphics::CollectDraws(Camera& camera) {
    _opaque.clear();
    _transparent.clear();
    const glm::vec3 eye = camera.transform()->position();
    for (Renderer* renderer : Renderer::allRenderers()) {
        // Layer 5 is bit 32: a mask of 33 draws layers 0 and 5, and -1 draws every layer.
        if (!(camera.cullingMask & (1 << renderer->gameObject()->layer()))) continue;
        Item item{};
        if (!renderer->PrepareDraw(camera, item.draw)) continue;
        // Column 3 of the matrix is the mesh's origin in world space, so a large mesh sorts by
        // that point and not by its nearest surface.
        item.distance = glm::distance(eye, glm::vec3(item.draw.model[3]));
        (item.draw.surface.transparent ? _transparent : _opaque).push_back(item);
    }
    // Near opaque surfaces first hide what is behind them early; blended ones need the far first.
    std::sort(_opaque.begin(), _opaque.end(),
              [](const Item& a, const Item& b) { return a.distance < b.distance; });
    std::sort(_transparent.begin(), _transparent.end(),
              [](const Item& a, const Item& b) { return a.distance > b.distance; });
}

// Uses the same layer test as CollectDraws, so a change to one belongs in the other too, or
// headless draw counts drift from real ones.
void Graphics::CountDraws(const Camera& camera) {
    if (camera.cullingMask == 0) return;
    // Only counted: one empty draw, made once, stands for each.
    const MeshDraw counted{};
    for (const Renderer* renderer : Renderer::allRenderers())
        if ((camera.cullingMask & (1 << renderer->gameObject()->layer())) && renderer->HasDraw())
            _backend->DrawMesh(counted);
}

void Graphics::RenderCamera(Camera& camera) {
    // No pixels: what would be drawn is only counted, without its matrices, surfaces or order.
    if (!_backend->drawsPixels()) {
        CountDraws(camera);
        return;
    }
    _backend->SetTarget(camera.targetTexture.get());
    // Clearing comes before the mask test, so a camera that draws no layers still clears its
    // target. Depth-only clearing keeps the colours of earlier cameras.
    if (camera.clearFlags != CameraClearFlags::Nothing)
        _backend->Clear(camera.clearFlags == CameraClearFlags::SolidColor, true, camera.backgroundColor);
    if (camera.cullingMask != 0) {
        // The view must be set before the meshes, which are drawn with the current one.
        _backend->SetView(MakeView(camera));
        CollectDraws(camera);
        for (const Item& item : _opaque)
            _backend->DrawMesh(item.draw);
        for (const Item& item : _transparent)
            _backend->DrawMesh(item.draw);
        // The list is shared, so without this an earlier camera's texts would be drawn here too.
        _ui.Clear();
        _painter.PaintWorldTexts(camera, _ui);
        _backend->DrawUI(_ui, camera.pixelWidth(), camera.pixelHeight());
    }
    // Comes last so that the world texts are blurred as well. A camera that draws to the screen is
    // left unblurred.
    const BlurEffect* blur = camera.GetComponent<BlurEffect>();
    if (blur && blur->isActiveAndEnabled() && camera.targetTexture)
        _backend->Blur(*camera.targetTexture, blur->spread, blur->iterations);
}

void Graphics::CaptureScreenshot(std::string file) {
    if (!_backend->drawsPixels()) {
        Debug::LogError("Screenshot '" + file + "' refused: the headless backend draws no pixels.");
        return;
    }
    // Only notes the request; the next DrawFrame writes the file at its end. A second request
    // before then replaces the first.
    _screenshotFile = std::move(file);
}

void Graphics::WriteScreenshot() {
    std::string file = std::move(_screenshotFile);
    // A moved-from string may still hold text, and the request must be gone even if reading or
    // writing fails, or each later frame would try again.
    _screenshotFile.clear();
    int width = 0, height = 0;
    if (!_backend->ReadPixels(nullptr, _pixels, width, height)) return;
    // A screen has no transparency, whatever alpha the draws left.
    for (std::size_t i = 3; i < _pixels.size(); i += 4)
        _pixels[i] = 255;
    // GL rows run from the bottom.
    stbi_flip_vertically_on_write(1);
    // Four bytes a pixel, so a row takes width * 4 bytes: 5120 for a width of 1280.
    if (!stbi_write_png(file.c_str(), width, height, 4, _pixels.data(), width * 4))
        Debug::LogError("Screenshot: cannot write '" + file + "'.");
}

void ScreenCapture::CaptureScreenshot(const std::string& file) {
    if (Graphics* graphics = Graphics::Get())
        graphics->CaptureScreenshot(file);
    else
        Debug::LogError("Screenshot '" + file + "' refused: nothing is drawing.");
}

} // namespace Engine
