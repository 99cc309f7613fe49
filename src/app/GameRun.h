#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace App {

struct GameRunOptions {
    /// In a window on the real clock; otherwise headless on the game clock at 50 frames a second.
    bool window = false;
    /// The autoplay player plays; without it only a person at the window does.
    bool autoplay = true;
    /// Runs the autoplay player plays before the game quits; unset: until the window closes.
    std::optional<int> runs;
    /// 0 to 1: below 1 the player aims worse and reacts later.
    float skill = 1.0f;
    std::uint32_t seed = 1;
    /// Stored as the player's level before the game loads.
    std::optional<int> startLevel;
    /// Stored as the player's coins, with the upgrade tutorial done, before the game loads.
    std::optional<int> startCoins;
    /// Headless: keep each frame of game time to a frame of real time.
    bool realtime = false;
    /// When set: draw (offscreen without a display), write the frame drawn at screenshotAt seconds
    /// of game time to this PNG file and stop there. Always on the game clock.
    std::string screenshotFile;
    double screenshotAt = 1.0;
    /// When set: screenshotAt counts from the frame this panel, popup or overlay opens, and the
    /// autoplay player waits while it is open.
    std::string screenshotOn;
    /// When set: this popup or overlay opens when the main menu first shows, and the autoplay player
    /// waits until it has opened and closed again.
    std::string show;
    /// When set: the JSON summary of the runs is written there at the end.
    std::string reportFile;
    /// Print when the main menu first shows and EngineResources after each run.
    bool resources = false;
};

/// Plays the game scene: prints one line per run the autoplay player finishes, then a summary.
/// Closing the window (or the back button's quit) ends the game as the last run would, and the
/// stats are saved. Returns the process exit code: 0 when the runs asked for (or the screenshot) were
/// finished and the report written, 1 otherwise (also when the screenshotOn screen never opened).
int RunGame(const GameRunOptions& options);

} // namespace App
