#pragma once
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace App {

/// Simulated seconds the engine demo runs when --seconds is not given.
constexpr double DefaultSeconds = 4.0;
/// The most --seconds (and --at) takes: an hour of simulated time.
constexpr double MaxSeconds = 3600.0;
/// The most runs --levels takes.
constexpr int MaxLevels = 10000;
/// Seconds into the run for --screenshot when --at is not given.
constexpr double DefaultScreenshotAt = 1.0;

/// What a usable command line asks for.
struct CommandLineOptions {
    /// --help or -h was given: print CommandLineHelp() and run nothing.
    bool help = false;
    /// Simulated seconds the engine demo runs, more than 0 and at most MaxSeconds.
    double seconds = DefaultSeconds;
    /// The data folder; unset: Application's own choice ($TOV_DATA_DIR, else the XDG default).
    std::optional<std::string> dataDir;
    /// The backend base address; unset: the app settings' own; empty: offline.
    std::optional<std::string> backendUrl;
    /// Draw, write the frame drawn at screenshotAt seconds to this PNG file and exit.
    std::optional<std::string> screenshotFile;
    /// Seconds into the run for the screenshot, 0 to MaxSeconds.
    double screenshotAt = DefaultScreenshotAt;
    /// --autoplay: the autoplay player plays the game headless (or for the screenshot).
    bool autoplay = false;
    /// Runs the autoplay player plays, 1 to MaxLevels.
    int levels = 1;
    /// The autoplay player's skill, 0 to 1.
    float skill = 1.0f;
    /// --resources: with --autoplay, a line when the main menu first shows, and one of resident memory
    /// and live engine counts after each run.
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
