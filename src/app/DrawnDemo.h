#pragma once
#include <string>

namespace App {

struct DrawnDemoOptions {
    /// When set: draw on the manual clock at 60 frames a second, write the frame drawn at
    /// screenshotAt seconds to this PNG file and exit. Otherwise run in real time until the window
    /// is closed.
    std::string screenshotFile;
    double screenshotAt = 1.0;
};

/// A lit, fogged corridor of primitives with a phone-sized canvas over it (coin count, level bar,
/// a countdown ring, upgrade tiles and a button that reacts to the mouse), in a window (offscreen
/// without a display). Returns the process exit code.
int RunDrawnDemo(const DrawnDemoOptions& options);

} // namespace App
