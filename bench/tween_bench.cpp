// Frames with 2,000 running tweens of mixed kinds: time per frame and heap allocations per frame
// once running (target: none).
#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Loop.h"
#include "platform/tween/Tweens.h"

namespace {

using namespace Engine;

// The kinds the game runs all the time: swaying moves, pulsing scales, turning hazards, value tweens
// with an update callback, and step paths (a looping sequence of two delayed moves).
void StartTween(int index, float& sink) {
    Transform* t = GameObject::Create("tweened")->transform();
    float period = 0.5f + 0.001f * static_cast<float>(index % 500);
    switch (index % 5) {
    case 0:
        Tweens::Move(t, {4, 0, 0}, period).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
        break;
    case 1:
        Tweens::Scale(t, 0.95f, period).SetEase(Ease::InOutQuad).SetLoops(-1, LoopType::Yoyo);
        break;
    case 2:
        Tweens::RotateAdd(t, {0, 360, 0}, period).SetEase(Ease::Linear).SetLoops(-1);
        break;
    case 3:
        Tweens::Value(0.0f, 10.0f, period, [&sink](float v) { sink += v; })
            .SetEase(Ease::OutElastic)
            .SetLoops(-1)
            .SetTarget(t)
            .OnUpdate([&sink] { sink += 1; });
        break;
    case 4:
        Tweens::CreateSequence()
            .Append(Tweens::Move(t, {1, 0, 0}, period).SetDelay(0.1f))
            .Append(Tweens::Move(t, {1, 0, 1}, period).SetEase(Ease::OutBounce))
            .SetLoops(-1);
        break;
    }
}

void BM_RunningTweens(benchmark::State& state) {
    auto clock = std::make_unique<ManualClock>();
    ManualClock* time = clock.get();
    Loop::Create(std::move(clock));
    float sink = 0;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i)
        StartTween(i, sink);
    for (int i = 0; i < 120; ++i) { // warm up: every loop has turned at least once
        time->Advance(0.02);
        Loop::Instance().RunFrame();
    }

    const std::size_t before = Bench::AllocationCount();
    for (auto _ : state) {
        time->Advance(0.02);
        Loop::Instance().RunFrame();
    }
    const std::size_t made = Bench::AllocationCount() - before;

    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(made) / static_cast<double>(state.iterations()));
    state.counters["live_tweens"] = Tweens::ActiveCount();
    benchmark::DoNotOptimize(sink);
    Loop::Shutdown();
}
BENCHMARK(BM_RunningTweens)->Arg(2000);

} // namespace

BENCHMARK_MAIN();
