/*
 * Owns the SDL video subsystem, the window and its GL context as one unit: Open builds them in
 * that order and the destructor takes them down in reverse. Once open, PumpEvents drains SDL's
 * queue each time it is called, sending window events to Screen, Loop and Application and the rest
 * to a single listener. The current window and the listener are process-wide, and the listener
 * outlives any one window.
 */
#include "platform/window/Window.h"

#include <cstdlib>

#include <SDL.h>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Loop.h"
#include "platform/window/Screen.h"

namespace Engine {
namespace {

// Set by the constructor and cleared by the destructor; it does not own the window, which belongs
// to the caller of Open.
Window* current = nullptr;

// A function-local static is built on first use, so a listener can be set however early the caller
// runs.
std::function<void(const SDL_Event&)>& Listener() {
    static std::function<void(const SDL_Event&)> listener;
    return listener;
}

// A variable that is set but empty counts as no display.
bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

void Fail(const char* what) {
    Debug::LogError(std::string("Window: ") + what + ": " + SDL_GetError());
}

} // namespace

std::unique_ptr<Window> Window::Open(int width, int height, const std::string& title) {
    if (current) {
        Debug::LogError("Window: a window is open already.");
        return nullptr;
    }
    // Without a display SDL would try X11 first and fail; the offscreen driver has GL through EGL.
    if (!HasDisplay()) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Fail("cannot start SDL video");
        return nullptr;
    }
    // Asks SDL which driver it really started, since the hint is only a preference and the
    // environment can choose another.
    const bool offscreen =
        SDL_GetCurrentVideoDriver() && std::string(SDL_GetCurrentVideoDriver()) == "offscreen";
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (!window) {
        Fail("cannot open a window");
        // Each failure path undoes just what succeeded before it, and Fail runs first so that the
        // clean-up cannot replace SDL's error text.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        Fail("cannot make an OpenGL 3.3 core context");
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // The constructor is private, which rules out std::make_unique.
    return std::unique_ptr<Window>(new Window(window, context, offscreen));
}

Window::Window(SDL_Window* window, void* context, bool offscreen)
    : _window(window), _context(context), _offscreen(offscreen) {
    current = this;
    int width = 0, height = 0;
    // The system may grant another size than the one asked for, so Screen is given the actual one.
    SDL_GetWindowSize(_window, &width, &height);
    Screen::OnWindowResized(width, height);
}

Window::~Window() {
    // The context goes before its window, and both before the video subsystem they depend on.
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    current = nullptr;
}

Window* Window::Current() {
    return current;
}

void Window::SetEventListener(std::function<void(const SDL_Event&)> listener) {
    Listener() = std::move(listener);
}

void Window::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT)
            Application::Quit();
        else if (event.type == SDL_WINDOWEVENT)
            HandleWindowEvent(event);
        else if (Listener())
            Listener()(event);
    }
}

void Window::HandleWindowEvent(const SDL_Event& event) {
    // The loop may not exist while events arrive; pause and focus messages are then dropped, but
    // the size and the minimised flag are still tracked.
    const bool engine = Loop::Exists();
    switch (event.window.event) {
    // SDL sends this for resizes made by the program as well as by the user, so Resize also comes
    // back through here.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        Screen::OnWindowResized(event.window.data1, event.window.data2);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        _minimised = true;
        if (engine) Loop::Instance().SendApplicationPause(true);
        break;
    case SDL_WINDOWEVENT_RESTORED:
        // SDL also reports a restore after a maximise; without this check the loop would get a
        // resume with no pause before it.
        if (!_minimised) break;
        _minimised = false;
        if (engine) Loop::Instance().SendApplicationPause(false);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        if (engine) Loop::Instance().SendApplicationFocus(true);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        if (engine) Loop::Instance().SendApplicationFocus(false);
        break;
    case SDL_WINDOWEVENT_CLOSE:
        Application::Quit();
        break;
    default:
        break;
    }
}

void Window::Swap() {
    SDL_GL_SwapWindow(_window);
}

void Window::Resize(int width, int height) {
    // A full-screen request too: going full screen would draw at the monitor's size, not the one asked.
    SDL_SetWindowSize(_window, width, height);
}

bool Window::SetVSync(bool on) {
    // Turning it on counts only if the driver accepts the interval and then reports 1 back.
    _vSync = SDL_GL_SetSwapInterval(on ? 1 : 0) == 0 && on && SDL_GL_GetSwapInterval() == 1;
    return _vSync == on;
}

void Window::GetDrawableSize(int& outWidth, int& outHeight) const {
    SDL_GL_GetDrawableSize(_window, &outWidth, &outHeight);
}

} // namespace Engine
