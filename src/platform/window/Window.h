#pragma once
#include <functional>
#include <memory>
#include <string>

union SDL_Event;
struct SDL_Window;

namespace Engine {

/// The program's window and its OpenGL 3.3 core context, made with SDL2. With no display
/// (neither DISPLAY nor WAYLAND_DISPLAY set) SDL's offscreen driver is used: a real context drawn
/// in software, no vertical sync. One window at a time.
class Window {
public:
    /// Opens a window of this size in pixels; null after logging why when SDL or GL fail.
    static std::unique_ptr<Window> Open(int width, int height, const std::string& title);
    /// The open window; null when there is none.
    static Window* Current();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Handles the window's own events (resize reaches Screen; minimise and restore reach
    /// Loop::SendApplicationPause; focus reaches Loop::SendApplicationFocus; close asks
    /// Application::Quit) and hands every other event to the listener. Call once per frame.
    void PumpEvents();
    /// Receives every SDL event that is not the window's own (input). Process-wide, so the input
    /// system can subscribe before a window opens; an empty function unsubscribes.
    static void SetEventListener(std::function<void(const SDL_Event&)> listener);

    /// Shows the drawn frame.
    void Swap();
    /// Sizes the window; it stands for the phone's whole screen, so it never takes over the monitor.
    void Resize(int width, int height);
    /// Asks for vertical sync; false when the driver refuses (the offscreen driver always does).
    bool SetVSync(bool on);
    bool vSync() const { return _vSync; }
    /// True under the offscreen driver.
    bool offscreen() const { return _offscreen; }
    /// The drawable size in pixels (may exceed the window size on high-density displays).
    void GetDrawableSize(int& outWidth, int& outHeight) const;

private:
    Window(SDL_Window* window, void* context, bool offscreen);
    void HandleWindowEvent(const SDL_Event& event);

    SDL_Window* _window;
    void* _context;
    bool _offscreen;
    bool _vSync = false;
    bool _minimised = false;
};

} // namespace Engine
