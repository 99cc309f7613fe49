// Cost of one frame with many behaviours and routines, and heap allocations per frame once warm.
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Clock.h"
#include "platform/core/Loop.h"
#include "runtime/coroutines/CoroutineController.h"

namespace {

using Tovane::Coroutines::CoroutineController;

// Two measurements share one manual engine class: a frame that carries a fixed load of behaviours
// and coroutines, and a delayed call that is started and then stepped until it fires. Both warm up
// before they read the allocation counter, so the growth of lists in the first frames stays out of
// the figures. Game time moves just when Step advances the manual clock, so waits are measured in
// frames and not in wall time. The loop is reached through a global instance, so each run builds
// its own engine and shuts it down at the end.
constexpr double kFrameDelta = 0.02;
constexpr int kBehaviours = 1000;
constexpr int kFrameRoutines = 400;
constexpr int kSecondsRoutines = 400;
constexpr int kKeyedRoutines = 200; // half next frame, half seconds

class Ticker : public Engine::Behaviour {
public:
    void Update() override { benchmark::DoNotOptimize(++ticks); }
    std::uint64_t ticks = 0;
};

Engine::Routine EveryFrame() {
    for (;;)
        co_yield nullptr;
}

Engine::Routine EverySeconds(float seconds) {
    for (;;)
        co_yield Engine::WaitForSeconds{seconds};
}

/// An engine on the manual clock, shut down when this goes.
class ManualEngine {
public:
    ManualEngine() {
        auto clock = std::make_unique<Engine::ManualClock>();
        // Taken before the move, which leaves the unique_ptr empty. The loop owns the clock from
        // then on.
        _clock = clock.get();
        Engine::Loop::Create(std::move(clock));
    }
    ~ManualEngine() { Engine::Loop::Shutdown(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // The clock moves first, so the frame that follows already sees the new time.
            _clock->Advance(kFrameDelta);
            Engine::Loop::Instance().RunFrame();
        }
    }

private:
    Engine::ManualClock* _clock;
};

void BM_FrameWithBehavioursAndRoutines(benchmark::State& state) {
    ManualEngine engine;
    std::vector<Ticker*> tickers;
    for (int i = 0; i < kBehaviours; ++i)
        tickers.push_back(Engine::GameObject::Create("Ticker")->AddComponent<Ticker>());
    for (int i = 0; i < kFrameRoutines; ++i)
        tickers[static_cast<std::size_t>(i)]->StartCoroutine(EveryFrame());
    // These begin at ticker 400, so no ticker carries two of the measured routines. The waits run
    // from 0.1 s to 0.55 s, about 5 to 28 frames, which spreads the wake-ups over different
    // frames.
    for (int i = 0; i < kSecondsRoutines; ++i)
        tickers[static_cast<std::size_t>(kFrameRoutines + i)]->StartCoroutine(
            EverySeconds(0.1f + 0.05f * (i % 10)));
    for (int i = 0; i < kKeyedRoutines; ++i) {
        bool everyFrame = i % 2 == 0;
        CoroutineController::StartCoroutine(everyFrame ? EveryFrame() : EverySeconds(0.25f),
                                            "bench-" + std::to_string(i));
    }
    // 60 frames are 1.2 s, more than twice the longest wait of 0.55 s.
    engine.Step(60); // starts done, lists at their size, every wait armed at least once
    std::size_t live = Engine::Loop::Instance().routines().liveCount();
    if (live != kFrameRoutines + kSecondsRoutines + kKeyedRoutines) state.SkipWithError("routines missing");

    std::size_t before = Bench::AllocationCount();
    for (auto _ : state)
        engine.Step();
    std::size_t during = Bench::AllocationCount() - before;

    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(during), benchmark::Counter::kAvgIterations);
    state.counters["behaviours"] = kBehaviours;
    state.counters["routines"] = static_cast<double>(live);
}
BENCHMARK(BM_FrameWithBehavioursAndRoutines);

/// One delay per iteration: started, then five frames in which it waits and fires.
void RunDelays(benchmark::State& state, const char* key) {
    ManualEngine engine;
    int fired = 0;
    auto fire = [&fired] { ++fired; };
    // This call also raises the count, which is why the check after the loop expects one more than
    // the iterations.
    CoroutineController::DoAfterGivenTime(0.05f, fire, key); // creates the worker
    engine.Step(10);

    constexpr int kFramesPerDelay = 5;
    std::size_t atStart = 0, inFrames = 0;
    for (auto _ : state) {
        std::size_t before = Bench::AllocationCount();
        CoroutineController::DoAfterGivenTime(0.05f, fire, key);
        std::size_t started = Bench::AllocationCount();
        // 0.05 s is two and a half frames of 0.02 s, so five frames leave room for the delay to
        // fire before the next one starts under the same key.
        engine.Step(kFramesPerDelay);
        inFrames += Bench::AllocationCount() - started;
        atStart += started - before;
    }
    if (fired != static_cast<int>(state.iterations()) + 1) state.SkipWithError("a delay did not fire");

    state.counters["allocs_at_start"] =
        benchmark::Counter(static_cast<double>(atStart), benchmark::Counter::kAvgIterations);
    // Divided by the five frames here and by the iterations in the counter: 50 allocations over 10
    // iterations give 1 per frame.
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(inFrames) / kFramesPerDelay,
                                                            benchmark::Counter::kAvgIterations);
}

void BM_KeylessDelay(benchmark::State& state) {
    RunDelays(state, "");
}
BENCHMARK(BM_KeylessDelay);

void BM_KeyedDelay(benchmark::State& state) {
    RunDelays(state, "delay");
}
BENCHMARK(BM_KeyedDelay);

} // namespace

BENCHMARK_MAIN();
