/*
 * Keeps one process-wide drawing size with two writers: a request, which also resizes the open
 * window, and the window's own report of its size.
 */
#include "platform/window/Screen.h"

#include <string>

#include "platform/core/Debug.h"
#include "platform/window/Window.h"

namespace Engine {

void Screen::SetResolution(int width, int height, bool fullScreen) {
    if (width < 1 || height < 1) {
        Debug::LogError("Screen.SetResolution: " + std::to_string(width) + " x " + std::to_string(height) +
                        " is not a screen size.");
        return;
    }
    _width = width;
    _height = height;
    _fullScreen = fullScreen;
    // The size is already stored, so it holds without a window too.
    if (Window* window = Window::Current()) window->Resize(width, height);
}

void Screen::OnWindowResized(int width, int height) {
    // Unusable sizes are dropped without a log, keeping the last good one.
    if (width < 1 || height < 1) return;
    _width = width;
    _height = height;
}

void Screen::Reset() {
    _width = 720;
    _height = 1280;
    _fullScreen = false;
}

} // namespace Engine
