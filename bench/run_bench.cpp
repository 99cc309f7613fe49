// A whole run of level 1 played by the autoplay player, headless on the manual clock: the busiest
// frames (the most bodies alive: bullets and shards) as logic + physics beside the raw Bullet step
// of the same bodies, heap allocations per frame in play once warm, and how many times faster than real
// time a level plays; and the busiest frames drawn at 720 x 1280 under the software renderer.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "AllocationCounter.h"
#include "app/AutoplayPlayer.h"
#include "app/HeadlessGame.h"
#include "core/data/PlayerData.h"
#include "core/session/GameStateEvents.h"
#include "platform/core/Application.h"
#include "platform/core/Clock.h"
#include "platform/core/Loop.h"
#include "platform/math/Random.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Graphics.h"

namespace {

constexpr double kFrame = 0.02;
/// A run that lasts longer than this many frames is stuck.
constexpr int kMaxFramesPerRun = 5000;
/// Frames measured around the busiest one.
constexpr int kWindow = 20;
/// The autoplay player's seed, which the game's random draws follow too.
constexpr std::uint32_t kSeed = 1;

/// A fresh engine with the game and the autoplay player, the level built and the run about to start.
class PlayedLevel {
public:
    /// drawn: the frames are drawn in an offscreen window of the screen's size (720 x 1280); false
    /// when there is no OpenGL context.
    explicit PlayedLevel(bool drawn = false) {
        // A fresh player: level 1, no stored progress.
        std::string folder = (std::filesystem::temp_directory_path() / "tovane-bench-XXXXXX").string();
        _dataDir = mkdtemp(folder.data());
        Engine::Application::SetPersistentDataPath(_dataDir);
        auto clock = std::make_unique<Engine::ManualClock>();
        _clock = clock.get();
        Engine::Loop::Create(std::move(clock));
        if (drawn) opened = Engine::Graphics::Get()->OpenWindow();
        // The game's own draws (fracture branches, sounds) follow the seed, as on the command line:
        // every engine here plays the same run, so the busiest frame one finds is the others' too.
        Engine::Random::InitState(static_cast<int>(kSeed));
        _game.Load();
        _bot = std::make_unique<App::AutoplayPlayer>(_game, 1.0f, kSeed);
        Step();
        _game.Initialize();
    }
    ~PlayedLevel() {
        _bot.reset();
        _game.Unload();
        Engine::Loop::Shutdown();
        std::error_code ignored;
        std::filesystem::remove_all(_dataDir, ignored);
    }
    void Think() { _bot->BeforeFrame(); }
    void Step() {
        _clock->Advance(kFrame);
        Engine::Loop::Instance().RunFrame();
        ++frame;
    }
    void Play() {
        Think();
        Step();
    }
    const std::vector<App::RunReport>& Reports() const { return _bot->Reports(); }
    bool Finished(std::size_t runs = 1) const {
        return _bot->Reports().size() >= runs || frame >= kMaxFramesPerRun * static_cast<int>(runs);
    }
    static int BodiesAlive() { return Engine::Physics::world()->dynamics().getNumCollisionObjects(); }

    int frame = 0;
    bool opened = false;

private:
    std::string _dataDir;
    Engine::ManualClock* _clock = nullptr;
    App::HeadlessGame _game;
    std::unique_ptr<App::AutoplayPlayer> _bot;
};

/// The frame of the first run with the most collision objects in the world (found once).
int BusiestFrame() {
    static const int busiest = [] {
        PlayedLevel level;
        int best = 0;
        int most = -1;
        while (!level.Finished()) {
            level.Play();
            if (PlayedLevel::BodiesAlive() > most) {
                most = PlayedLevel::BodiesAlive();
                best = level.frame;
            }
        }
        return best;
    }();
    return busiest;
}

/// Times the call alone on the steady clock, for a benchmark registered with UseManualTime: pausing
/// the benchmark's own timers around it would count about half a microsecond of their clock reads
/// (one a system call) in every frame, a fortieth of a busiest frame.
template <class F> void TimeAlone(benchmark::State& state, F&& call) {
    const auto start = std::chrono::steady_clock::now();
    call();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

/// Plays to just before the busiest frame (found by an earlier engine).
void PlayTo(PlayedLevel& level, int busiest) {
    const int start = std::max(1, busiest - kWindow / 2);
    while (level.frame < start)
        level.Play();
}

void BM_BusiestFrames_LogicAndPhysics(benchmark::State& state) {
    const int busiest = BusiestFrame();
    PlayedLevel level;
    PlayTo(level, busiest);
    std::size_t allocations = 0;
    int bodies = 0;
    for (auto _ : state) {
        level.Think();
        bodies = std::max(bodies, PlayedLevel::BodiesAlive());
        const std::size_t before = Bench::AllocationCount();
        TimeAlone(state, [&] { level.Step(); });
        allocations += Bench::AllocationCount() - before;
    }
    state.counters["bodies"] = bodies;
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BusiestFrames_LogicAndPhysics)
    ->Iterations(kWindow)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_BusiestFrames_RawBulletStep(benchmark::State& state) {
    const int busiest = BusiestFrame();
    PlayedLevel level;
    PlayTo(level, busiest);
    btDiscreteDynamicsWorld& world = Engine::Physics::world()->dynamics();
    // Bullet alone: without the engine's contact tracking on its internal ticks.
    world.setInternalTickCallback(nullptr);
    world.setInternalTickCallback(nullptr, nullptr, true);
    for (auto _ : state)
        TimeAlone(state, [&] { world.stepSimulation(static_cast<btScalar>(kFrame), 0); });
    state.counters["bodies"] = PlayedLevel::BodiesAlive();
}
BENCHMARK(BM_BusiestFrames_RawBulletStep)
    ->Iterations(kWindow)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

/// The headless draw pass alone (UI layout and draw collection, nothing painted): the part of a
/// busiest frame that is neither logic nor physics.
void BM_BusiestFrames_HeadlessDrawPass(benchmark::State& state) {
    const int busiest = BusiestFrame();
    PlayedLevel level;
    PlayTo(level, busiest);
    for (auto _ : state) {
        level.Play();
        TimeAlone(state, [] { Engine::Graphics::Get()->DrawFrame(); });
    }
    state.counters["bodies"] = PlayedLevel::BodiesAlive();
}
BENCHMARK(BM_BusiestFrames_HeadlessDrawPass)
    ->Iterations(kWindow)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_BusiestFrames_Drawn(benchmark::State& state) {
    const int busiest = BusiestFrame();
    PlayedLevel level(true);
    if (!level.opened) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    PlayTo(level, busiest);
    for (auto _ : state) {
        level.Think();
        TimeAlone(state, [&] { level.Step(); });
    }
    state.counters["bodies"] = PlayedLevel::BodiesAlive();
}
BENCHMARK(BM_BusiestFrames_Drawn)->Iterations(kWindow)->UseManualTime()->Unit(benchmark::kMillisecond);

/// The session is playing under the HUD: not the menus, nor a run's end under its panels.
bool InPlay() {
    return Game::Scripts::GameStateEvents::Current == Game::Scripts::GameState::Playing &&
           App::AutoplayPlayer::ActivePanel() == "GameHudPanel";
}

/// Runs played before the allocations are counted: they fill the pools, caches and spare lists,
/// and the first banner is shown in the third.
constexpr std::size_t kWarmUpRuns = 3;
/// Runs counted after the warm-up.
constexpr std::size_t kCountedRuns = 2;

struct InPlayAllocations {
    std::size_t allocations = 0;
    int frames = 0;
    double PerFrame() const { return static_cast<double>(allocations) / std::max(frames, 1); }
};

/// Every frame in play (from the HUD's opening to the frame the run ends) until `runs` runs are
/// reported; the frames of a run's end (the panels that open, the reports sent) and of the menus
/// between runs are not counted. replay: each run that ends puts the player back on its level, so the
/// next run plays it again.
InPlayAllocations CountInPlay(PlayedLevel& level, std::size_t runs, bool replay) {
    InPlayAllocations counted;
    std::size_t reported = level.Reports().size();
    while (!level.Finished(runs)) {
        const bool playing = InPlay();
        // The game's frame only: what the bot allocates to think is not the game's.
        level.Think();
        const std::size_t before = Bench::AllocationCount();
        level.Step();
        const std::size_t made = Bench::AllocationCount() - before;
        if (replay && level.Reports().size() > reported)
            Game::Scripts::PlayerData::Instance().SetPlayerLevel(level.Reports().back().level);
        reported = level.Reports().size();
        if (!playing || !InPlay()) continue;
        counted.allocations += made;
        ++counted.frames;
    }
    return counted;
}

/// The counted runs after the warm-up runs (levels 1 to 3) of a fresh engine. replay: they play the
/// last warm-up level again; otherwise the levels that come next (4 and 5).
InPlayAllocations CountAfterWarmUp(bool replay, int& warmUpFrames) {
    PlayedLevel level;
    while (!level.Finished(kWarmUpRuns))
        level.Play();
    warmUpFrames = level.frame;
    if (replay) Game::Scripts::PlayerData::Instance().SetPlayerLevel(level.Reports().back().level);
    return CountInPlay(level, kWarmUpRuns + kCountedRuns, replay);
}

/// What the game allocates in play once it has played the level; beside it, as a counter, the same
/// for levels it has not played, whose new content still allocates the first time.
void BM_WarmLevel_AllocationsPerFrame(benchmark::State& state) {
    for (auto _ : state) {
        int warmUpFrames = 0;
        const InPlayAllocations replays = CountAfterWarmUp(true, warmUpFrames);
        state.counters["allocs_per_frame"] = replays.PerFrame();
        state.counters["measured_frames"] = replays.frames;
        state.counters["warm_up_frames"] = warmUpFrames;
        state.counters["allocs_per_frame_new_levels"] = CountAfterWarmUp(false, warmUpFrames).PerFrame();
    }
}
BENCHMARK(BM_WarmLevel_AllocationsPerFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_AutoplayLevel_TimesRealTime(benchmark::State& state) {
    double simulated = 0;
    double real = 0;
    for (auto _ : state) {
        PlayedLevel level;
        const auto started = std::chrono::steady_clock::now();
        while (!level.Finished())
            level.Play();
        real += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        simulated += level.frame * kFrame;
    }
    state.counters["x_real_time"] = real > 0 ? simulated / real : 0;
}
BENCHMARK(BM_AutoplayLevel_TimesRealTime)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
