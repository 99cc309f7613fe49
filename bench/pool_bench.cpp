// Spawn and Recycle of pooled objects once the pool is warm.
// Bullets: one object; a batch of Arg bullets is spawned, then each is recycled.
// Islands: an object with 24 parts; a batch of Arg islands is spawned under a level root at
// positions along the corridor, then all are returned with RecycleAll, as a level rebuild does.
// A frame runs between batches (not timed), as in the game.
// Counters: time_per_op (seconds per Spawn or Recycle) and allocs_per_op (heap allocations per
// Spawn or Recycle, counted by the allocation counter; the target is 0).
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Clock.h"
#include "platform/core/Loop.h"
#include "platform/reflection/Reflect.h"
#include "runtime/pool/TovObjectPoolManager.h"

namespace {

using Engine::GameObject;
using Pool = Tovane::Pooling::TovObjectPoolManager;

/// A part with per-frame work and enable hooks, as game behaviours have.
class BenchPart : public Engine::Behaviour {
public:
    int enables = 0;
    void OnEnable() override { ++enables; }
    void Update() override { benchmark::DoNotOptimize(enables); }
    template <class V> void Fields(V&) {}
};
TOV_COMPONENT_NAMED(BenchPart, "PoolBenchPart");

/// A fresh engine on the manual clock for one benchmark run.
class BenchEngine {
public:
    BenchEngine() {
        auto clock = std::make_unique<Engine::ManualClock>();
        _clock = clock.get();
        Engine::Loop::Create(std::move(clock));
    }
    ~BenchEngine() { Engine::Loop::Shutdown(); }
    void Frame() {
        _clock->Advance(0.02);
        Engine::Loop::Instance().RunFrame();
    }

private:
    Engine::ManualClock* _clock;
};

GameObject* MakeTemplate(const char* name, int parts) {
    GameObject* root = GameObject::Create(name);
    root->AddComponent<BenchPart>();
    for (int i = 0; i < parts; ++i) {
        GameObject* part = GameObject::Create("Part");
        part->AddComponent<BenchPart>();
        part->transform()->SetParent(root->transform(), false);
    }
    return root;
}

/// Warms the pool with a few batches, then times run() per iteration, counting its heap allocations,
/// with an untimed frame after every batch.
template <class Run>
void Measure(benchmark::State& state, BenchEngine& engine, Run&& run, int opsPerIteration) {
    for (int warm = 0; warm < 3; ++warm) {
        run();
        engine.Frame();
    }
    long allocations = 0;
    for (auto _ : state) {
        const auto before = static_cast<long>(Bench::AllocationCount());
        run();
        allocations += static_cast<long>(Bench::AllocationCount()) - before;
        state.PauseTiming();
        engine.Frame();
        state.ResumeTiming();
    }
    const double ops = static_cast<double>(state.iterations()) * opsPerIteration;
    state.counters["time_per_op"] = benchmark::Counter(
        opsPerIteration, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_op"] = static_cast<double>(allocations) / ops;
}

void BM_SpawnRecycleBullets(benchmark::State& state) {
    BenchEngine engine;
    const int batch = static_cast<int>(state.range(0));
    GameObject* bullet = MakeTemplate("Bullet", 0);
    Pool::CreatePool(bullet, batch);
    std::vector<GameObject*> alive;
    alive.reserve(static_cast<std::size_t>(batch));
    auto run = [&] {
        for (int i = 0; i < batch; ++i)
            alive.push_back(Pool::Spawn(bullet, glm::vec3(0, 1, static_cast<float>(i))));
        for (GameObject* obj : alive)
            Pool::Recycle(obj);
        alive.clear();
    };
    Measure(state, engine, run, 2 * batch);
}
BENCHMARK(BM_SpawnRecycleBullets)->Arg(32)->Arg(128);

void BM_SpawnRecycleAllIslands(benchmark::State& state) {
    BenchEngine engine;
    const int batch = static_cast<int>(state.range(0));
    GameObject* island = MakeTemplate("Island", 24);
    Engine::Transform* level = GameObject::Create("Level")->transform();
    Pool::CreatePool(island, batch);
    auto run = [&] {
        for (int i = 0; i < batch; ++i)
            Pool::Spawn(island, level, glm::vec3(0, 0, 40.0f * static_cast<float>(i)));
        Pool::RecycleAll(island);
    };
    Measure(state, engine, run, 2 * batch);
}
BENCHMARK(BM_SpawnRecycleAllIslands)->Arg(4)->Arg(12);

} // namespace

BENCHMARK_MAIN();
