// Engine start to the main menu shown, the first moment it takes a swipe: headless, and drawn in a
// window on SDL's offscreen driver (context creation and the first frames' shaders included). Both
// on the manual clock at 50 frames a second, each on a fresh data folder. Targets: 100 ms headless,
// 500 ms windowed.
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "FreshDataFolder.h"
#include "app/HeadlessGame.h"
#include "core/session/PresentationEvents.h"
#include "navigation/ContentTypes.h"
#include "platform/core/Clock.h"
#include "platform/core/Loop.h"
#include "platform/render/Graphics.h"

namespace {

constexpr double kFrame = 0.02;
constexpr int kMaxFrames = 500;

/// Seconds from engine start to the main menu opened; negative when it never opened.
double StartToMainMenu(bool windowed) {
    Bench::FreshDataFolder folder;
    using Game::Scripts::PresentationEvents;
    bool shown = false;
    const auto subscription = PresentationEvents::PanelOpened.Add([&shown](const std::string& type) {
        shown |= type == Tovane::Navigation::ContentTypes::MainMenuPanel;
    });
    const auto started = std::chrono::steady_clock::now();
    auto owned = std::make_unique<Engine::ManualClock>();
    Engine::ManualClock& clock = *owned;
    Engine::Loop::Create(std::move(owned));
    const auto step = [&clock] {
        clock.Advance(kFrame);
        Engine::Loop::Instance().RunFrame();
    };
    double seconds = -1;
    {
        App::HeadlessGame game;
        if ((!windowed || Engine::Graphics::Get()->OpenWindow()) && game.Load()) {
            step();
            game.Initialize();
            for (int frame = 0; frame < kMaxFrames && !shown; ++frame)
                step();
            if (shown)
                seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        }
        game.Unload();
    }
    PresentationEvents::PanelOpened.Remove(subscription);
    Engine::Loop::Shutdown();
    return seconds;
}

void Measure(benchmark::State& state, bool windowed) {
    for (auto _ : state) {
        const double seconds = StartToMainMenu(windowed);
        if (seconds < 0) {
            state.SkipWithError("the main menu did not open");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

void BM_StartToMainMenu_Headless(benchmark::State& state) {
    Measure(state, false);
}
BENCHMARK(BM_StartToMainMenu_Headless)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_StartToMainMenu_WindowedOffscreen(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Measure(state, true);
}
BENCHMARK(BM_StartToMainMenu_WindowedOffscreen)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
