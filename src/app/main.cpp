#include <cstdio>
#include <string>
#include <variant>
#include <vector>

#include <cstdlib>

#include "app/AutoplayGame.h"
#include "app/CommandLine.h"
#include "app/DataFolder.h"
#include "app/DrawnDemo.h"
#include "app/EngineDemo.h"
#include "core/data/AppSettings.h"
#include "platform/core/Application.h"
#include "platform/sdk/CrashReporter.h"

namespace {

constexpr int DataFolderUnusableStatus = 1;
constexpr int UsageErrorStatus = 2;

} // namespace

int main(int argc, char** argv) {
    // A pipe sees each line as it is printed, not everything at exit; a line is never split.
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    std::setvbuf(stderr, nullptr, _IOLBF, BUFSIZ);

    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const auto parsed = App::ParseCommandLine(arguments);
    if (const auto* error = std::get_if<App::UsageError>(&parsed)) {
        std::fprintf(stderr, "tov-game: %s; see tov-game --help\n", error->line.c_str());
        return UsageErrorStatus;
    }
    const auto& options = std::get<App::CommandLineOptions>(parsed);
    if (options.help) {
        std::fputs(App::CommandLineHelp().c_str(), stdout);
        return 0;
    }

    if (options.backendUrl) Tovane::Data::AppSettings::SetBackendUrl(*options.backendUrl);
    if (options.dataDir) Engine::Application::SetPersistentDataPath(*options.dataDir);
    const std::string problem = App::CheckDataFolder(Engine::Application::persistentDataPath());
    if (!problem.empty()) {
        std::fprintf(stderr, "tov-game: %s\n", problem.c_str());
        return DataFolderUnusableStatus;
    }
    Engine::CrashReporter::Install();
    if (options.autoplay)
        return App::RunAutoplayGame({options.levels, options.skill, 1, options.screenshotFile.value_or(""),
                                     options.screenshotAt, options.resources});
    if (options.screenshotFile || std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"))
        return App::RunDrawnDemo({options.screenshotFile.value_or(""), options.screenshotAt});
    return App::RunEngineDemo(options.seconds);
}
