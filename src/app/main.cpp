/*
 * Starts the program: parses the command line, applies the process-wide settings, checks the data
 * folder and passes the run options to RunGame, whose result becomes the exit status. The order
 * matters, since a data folder given on the command line has to be set before the check asks the
 * application for its path.
 */
#include <cstdio>
#include <cstdlib>
#include <string>
#include <variant>
#include <vector>

#include "app/CommandLine.h"
#include "app/DataFolder.h"
#include "app/GameRun.h"
#include "core/data/AppSettings.h"
#include "platform/core/Application.h"
#include "platform/sdk/CrashReporter.h"
#include "runtime/logging/TovLog.h"

namespace {

constexpr int DataFolderUnusableStatus = 1;
constexpr int UsageErrorStatus = 2;

// A variable that is set but empty counts as not set.
bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// SDL_VIDEODRIVER alone does not count: headless scripts set it to offscreen for their screenshots.
bool DisplayPresent() {
    return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
}

// Fills in what the command line leaves open. Without a window the autoplay player is forced on,
// and a missing run count becomes 1, since there is no window whose closing could end the game.
// With a window and no count, runs stays unset.
App::GameRunOptions RunOptions(const App::CommandLineOptions& options) {
    App::GameRunOptions run;
    run.window = !options.headless && DisplayPresent();
    run.autoplay = options.autoplay || !run.window;
    run.runs = options.levels;
    if (!run.window && !run.runs) run.runs = 1;
    run.skill = options.skill;
    // Without a seed on the command line the default of GameRunOptions stays, so runs start from
    // the same seed, 1.
    if (options.seed) run.seed = static_cast<std::uint32_t>(*options.seed);
    run.startLevel = options.startLevel;
    run.startCoins = options.startCoins;
    run.realtime = options.realtime;
    run.screenshotFile = options.screenshotFile.value_or("");
    run.screenshotAt = options.screenshotAt;
    run.screenshotOn = options.screenshotOn.value_or("");
    run.show = options.show.value_or("");
    run.reportFile = options.reportFile.value_or("");
    run.resources = options.resources;
    return run;
}

} // namespace

int main(int argc, char** argv) {
    // A pipe sees each line as it is printed, not everything at exit; a line is never split.
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    std::setvbuf(stderr, nullptr, _IOLBF, BUFSIZ);

    // With argc 0 there is no program name to skip, and the range is empty.
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const auto parsed = App::ParseCommandLine(arguments);
    if (const auto* error = std::get_if<App::UsageError>(&parsed)) {
        std::fprintf(stderr, "tov-game: %s; see tov-game --help\n", error->line.c_str());
        return UsageErrorStatus;
    }
    const auto& options = std::get<App::CommandLineOptions>(parsed);
    // Answered before any setting is applied or the data folder is looked at.
    if (options.help) {
        std::fputs(App::CommandLineHelp().c_str(), stdout);
        return 0;
    }

    Tovane::Logging::TovLog::IsDebugModeOn = options.debugLog;
    if (options.backendUrl) Tovane::Data::AppSettings::SetBackendUrl(*options.backendUrl);
    if (options.dataDir) Engine::Application::SetPersistentDataPath(*options.dataDir);
    const std::string problem = App::CheckDataFolder(Engine::Application::persistentDataPath());
    if (!problem.empty()) {
        std::fprintf(stderr, "tov-game: %s\n", problem.c_str());
        return DataFolderUnusableStatus;
    }
    Engine::CrashReporter::Install();
    return App::RunGame(RunOptions(options));
}
