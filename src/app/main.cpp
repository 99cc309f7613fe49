#include <CLI/CLI.hpp>

#include <cstdlib>

#include "app/DrawnDemo.h"
#include "app/EngineDemo.h"
#include "core/data/AppSettings.h"
#include "platform/core/Application.h"
#include "platform/sdk/CrashReporter.h"

int main(int argc, char** argv) {
    CLI::App app{"tov-game: a 3D arcade game and its framework (engine demo for now)"};
    double seconds = 4.0;
    std::string dataDir;
    std::string backendUrl;
    app.add_option("--seconds", seconds, "Simulated seconds to run")->check(CLI::PositiveNumber);
    app.add_option("--data-dir", dataDir, "Folder for preferences and logs (default: $TOV_DATA_DIR or XDG)");
    app.add_option(
        "--backend-url", backendUrl,
        "Backend base address (default: $TOV_BACKEND_URL or assets/config/app.json; empty: offline)");
    App::DrawnDemoOptions drawn;
    app.add_option("--screenshot", drawn.screenshotFile,
                   "Write a PNG of the frame drawn at --at seconds, then exit");
    app.add_option("--at", drawn.screenshotAt, "Seconds into the run for --screenshot (default 1)")
        ->check(CLI::NonNegativeNumber);
    CLI11_PARSE(app, argc, argv);
    if (!backendUrl.empty()) Tovane::Data::AppSettings::SetBackendUrl(backendUrl);
    if (!dataDir.empty()) Engine::Application::SetPersistentDataPath(dataDir);
    Engine::CrashReporter::Install();
    if (!drawn.screenshotFile.empty() || std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"))
        return App::RunDrawnDemo(drawn);
    return App::RunEngineDemo(seconds);
}
