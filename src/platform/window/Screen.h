#pragma once

namespace Engine {

/// The size of the screen being drawn, in pixels. With a window it follows the window; headless
/// it is whatever was last set (720 x 1280 at start, a portrait phone).
class Screen {
public:
    static int width() { return _width; }
    static int height() { return _height; }
    static bool fullScreen() { return _fullScreen; }
    /// Changes the drawing size; the window, if any, is resized to match. Sizes below 1 are refused.
    static void SetResolution(int width, int height, bool fullScreen = false);

    /// Called by the window when the user resized it.
    static void OnWindowResized(int width, int height);
    /// Back to 720 x 1280, windowed.
    static void Reset();

private:
    static inline int _width = 720;
    static inline int _height = 1280;
    static inline bool _fullScreen = false;
};

} // namespace Engine
