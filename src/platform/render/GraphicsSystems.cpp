/*
 * Holds the font cache, drawing system and event system of the running engine as one process-wide
 * set and ties it to the loop. AttachGraphics makes the backend first, builds the set around it,
 * then hooks event pumping to PreUpdate, drawing to Draw and Detach to ShuttingDown. While the set
 * exists a second attach is refused; Detach empties it, after which attaching works again.
 */
#include "platform/render/GraphicsSystems.h"

#include <memory>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Loop.h"
#include "platform/render/Graphics.h"
#include "platform/render/NullBackend.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Shader.h"
#include "platform/render/gl/GlBackend.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/FontCache.h"
#include "platform/window/Screen.h"

namespace Engine {
namespace {

/// The systems of the running engine, in creation order.
struct Systems {
    std::unique_ptr<FontCache> fonts;
    std::unique_ptr<Graphics> graphics;
    std::unique_ptr<EventSystem> events;
};

std::unique_ptr<Systems>& Running() {
    static std::unique_ptr<Systems> systems;
    return systems;
}

std::unique_ptr<RenderBackend> MakeBackend(const GraphicsOptions& options) {
    if (options.mode == GraphicsMode::Headless) {
        // Without a window the options are what fixes the screen size. This branch always yields a
        // backend, so a null result means the window path failed.
        Screen::SetResolution(options.width, options.height);
        return std::make_unique<NullBackend>();
    }
    std::unique_ptr<GlBackend> backend = GlBackend::Create(options.width, options.height, options.title);
    if (backend) backend->window().SetVSync(Application::vSyncCount > 0);
    return backend;
}

void Detach() {
    std::unique_ptr<Systems>& systems = Running();
    if (!systems) return;
    // Reverse of the creation order, so each system goes while those made before it still exist.
    systems->events.reset();
    systems->graphics.reset();
    systems->fonts.reset();
    systems.reset();
    RenderSettings::Reset();
    Shader::ResetGlobals();
    Screen::Reset();
}

} // namespace

bool AttachGraphics(Loop& loop, const GraphicsOptions& options) {
    if (Running()) {
        Debug::LogError("AttachGraphics: the engine's drawing systems exist already.");
        return false;
    }
    std::unique_ptr<RenderBackend> backend = MakeBackend(options);
    if (!backend) return false;
    auto systems = std::make_unique<Systems>();
    systems->fonts = std::make_unique<FontCache>();
    systems->graphics = std::make_unique<Graphics>(std::move(backend));
    systems->events = std::make_unique<EventSystem>();
    Running() = std::move(systems);
    loop.PreUpdate.Add([] {
        if (Window* window = Window::Current()) window->PumpEvents();
    });
    // Dereferences the set unchecked, so Draw must not be raised once Detach has run at
    // ShuttingDown.
    loop.Draw.Add([] { Running()->graphics->DrawFrame(); });
    loop.ShuttingDown.Add(&Detach);
    return true;
}

} // namespace Engine
