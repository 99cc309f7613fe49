#pragma once
#include <string>

namespace Engine {

class Loop;

/// How an engine draws: headless (nothing drawn; the default, for tests and bots) or in a window
/// (a real one with a display, offscreen without).
enum class GraphicsMode { Headless, Window };

struct GraphicsOptions {
    GraphicsMode mode = GraphicsMode::Headless;
    /// The window's size in pixels (the screen size when headless).
    int width = 720;
    int height = 1280;
    std::string title = "tov-game";
};

/// Creates the drawing, text and UI systems for this engine and connects them to its frame: the
/// window's event pump at PreUpdate, layout and drawing at Draw, their teardown (in reverse) at
/// ShuttingDown, with the process-wide drawing settings reset. Call once, right after the engine
/// is created. False (logged) when the window cannot be made; the engine then draws nothing.
bool AttachGraphics(Loop& loop, const GraphicsOptions& options = {});

} // namespace Engine
