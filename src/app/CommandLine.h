#pragma once
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace App {

/// The most --at takes: an hour of game time.
constexpr double MaxSeconds = 3600.0;
/// Game time a --screenshot-on screen has to open in.
constexpr double MaxScreenWaitSeconds = 600.0;
/// The most runs --levels takes.
constexpr int MaxLevels = 10000;
/// The highest level --start-level stores.
constexpr int MaxStartLevel = 100000;
/// The most coins --start-coins stores.
constexpr int MaxStartCoins = 1000000000;
/// Seconds into the game for --screenshot when --at is not given.
constexpr double DefaultScreenshotAt = 1.0;

/// What a usable command line asks for.
struct CommandLineOptions {
    /// --help or -h was given: print CommandLineHelp() and run nothing.
    bool help = false;
    /// --headless: no window even when there is a display.
    bool headless = false;
    /// --autoplay: the autoplay player plays (it always does headless).
    bool autoplay = false;
    /// Runs the autoplay player plays, 1 to MaxLevels; unset: 1 headless, until closed in a window.
    std::optional<int> levels;
    /// The autoplay player's skill, 0 to 1.
    float skill = 1.0f;
    /// The autoplay player's seed: its aim error and the videos it watches.
    std::optional<int> seed;
    /// Stored as the player's level before the game starts, 1 to MaxStartLevel.
    std::optional<int> startLevel;
    /// Stored as the player's coins, with the upgrade tutorial done, 0 to MaxStartCoins.
    std::optional<int> startCoins;
    /// --realtime: a headless game keeps to the game clock's pace.
    bool realtime = false;
    /// Where the JSON summary of the runs goes.
    std::optional<std::string> reportFile;
    /// Write the frame drawn at screenshotAt seconds of game time to this PNG file and quit.
    std::optional<std::string> screenshotFile;
    /// Seconds of game time for the screenshot, 0 to MaxSeconds.
    double screenshotAt = DefaultScreenshotAt;
    /// With screenshotFile: screenshotAt counts from the frame this panel, popup or overlay opens,
    /// and the autoplay player waits while it is open.
    std::optional<std::string> screenshotOn;
    /// A popup or overlay of ShowableContentTypes() opened when the main menu first shows.
    std::optional<std::string> show;
    /// The data folder; unset: Application's own choice ($TOV_DATA_DIR, else the XDG default).
    std::optional<std::string> dataDir;
    /// The backend base address; unset: the app settings' own; empty: offline.
    std::optional<std::string> backendUrl;
    /// --debug-log: the framework's loggers show their lines.
    bool debugLog = false;
    /// --resources: a line when the main menu first shows, and one of resident memory and live
    /// engine counts after each run.
    bool resources = false;

    bool operator==(const CommandLineOptions&) const = default;
};

/// A command line that cannot be used, as one line naming the option and the value at fault.
struct UsageError {
    std::string line;

    bool operator==(const UsageError&) const = default;
};

/// Reads the arguments that follow the program name. Every option takes its value as the next
/// argument or after "=". --help or -h anywhere asks for the help alone, unless an option misses its
/// value. Touches no process state.
std::variant<CommandLineOptions, UsageError> ParseCommandLine(const std::vector<std::string>& arguments);

/// The text --help prints: usage, every option with its limits and default, the exit statuses.
std::string CommandLineHelp();

} // namespace App
