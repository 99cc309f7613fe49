#pragma once
#include <cstdint>
#include <string>

namespace App {

struct AutoplayOptions {
    /// Runs to play, each at the player's level of the moment (a won run advances it).
    int runs = 1;
    /// 0 to 1: below 1 the player aims worse and reacts later.
    float skill = 1.0f;
    std::uint32_t seed = 1;
    /// When set: draw (offscreen without a display), write the frame drawn at screenshotAt simulated
    /// seconds to this PNG file and stop there.
    std::string screenshotFile;
    double screenshotAt = 1.0;
    /// Print when the main menu first shows and EngineResources after each run.
    bool resources = false;
};

/// The game played by the autoplay player on the manual clock at 50 frames a second, as fast as the
/// machine goes: prints one line per run, then how much faster than real time it played. Returns the
/// process exit code: 0 when every run (or the screenshot) was finished, 1 otherwise.
int RunAutoplayGame(const AutoplayOptions& options);

} // namespace App
