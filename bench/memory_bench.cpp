// Resident memory of the headless game while the autoplay player plays 20 runs from level 1 on the
// manual clock, as `tov-game --headless --levels 20` plays them: the process's peak resident set and
// the resident set after the last run. Its own program, so nothing else ran in the process first.
// Target: 64 MB.
#include <fstream>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "FreshDataFolder.h"
#include "app/AutoplayPlayer.h"
#include "app/EngineResources.h"
#include "app/HeadlessGame.h"
#include "platform/core/Clock.h"
#include "platform/core/Loop.h"
#include "platform/math/Random.h"

namespace {

constexpr double kFrame = 0.02;
constexpr int kRuns = 20;
/// Ten minutes of game time per run: a run that takes longer is stuck.
constexpr long kMaxFrames = kRuns * 30000L;

/// The process's peak resident set in KiB (VmHWM); 0 where it cannot be read.
long PeakResidentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
    return 0;
}

void BM_TwentyLevelAutoplay_ResidentMemory(benchmark::State& state) {
    for (auto _ : state) {
        Bench::FreshDataFolder folder;
        auto owned = std::make_unique<Engine::ManualClock>();
        Engine::ManualClock& clock = *owned;
        Engine::Loop::Create(std::move(owned));
        const auto step = [&clock] {
            clock.Advance(kFrame);
            Engine::Loop::Instance().RunFrame();
        };
        long afterLastRunKb = 0;
        {
            // The game's draws follow the bot's seed, as on the command line: the same runs every time.
            Engine::Random::InitState(1);
            App::HeadlessGame game;
            if (!game.Load()) {
                state.SkipWithError("the game scene did not load");
                return;
            }
            App::AutoplayPlayer bot(game, 1.0f, 1);
            step();
            game.Initialize();
            for (long frame = 0; frame < kMaxFrames && bot.Reports().size() < kRuns; ++frame) {
                bot.BeforeFrame();
                step();
            }
            if (bot.Reports().size() < kRuns) state.SkipWithError("a run did not end");
            afterLastRunKb = App::EngineResources::Sample().residentKb;
            game.Unload();
        }
        Engine::Loop::Shutdown();
        state.counters["peak_resident_MB"] = static_cast<double>(PeakResidentKb()) / 1024.0;
        state.counters["resident_after_run_20_MB"] = static_cast<double>(afterLastRunKb) / 1024.0;
    }
}
BENCHMARK(BM_TwentyLevelAutoplay_ResidentMemory)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
