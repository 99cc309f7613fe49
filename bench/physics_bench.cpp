// The physics step over Bullet: a busy scene of 200 dynamic bodies among 400 static colliders, and
// the cost of contact reporting per resting contact, with and without behaviours receiving it.
#include <cmath>
#include <memory>
#include <random>

#include <benchmark/benchmark.h>

#include "platform/core/Behaviour.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Loop.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

using namespace Engine;

namespace {

/// An engine on the manual clock; Step runs one frame holding exactly one fixed step.
class ManualEngine {
public:
    ManualEngine() {
        auto clock = std::make_unique<ManualClock>();
        _clock = clock.get();
        Loop::Create(std::move(clock));
    }
    ~ManualEngine() { Loop::Shutdown(); }
    void Step() {
        _clock->Advance(0.02);
        Loop::Instance().RunFrame();
    }

private:
    ManualClock* _clock;
};

GameObject* StaticBox(glm::vec3 position, glm::vec3 size) {
    auto* go = GameObject::Create("peg");
    go->transform()->SetPosition(position);
    go->AddComponent<BoxCollider>()->SetSize(size);
    return go;
}

GameObject* Ball(glm::vec3 position) {
    auto* go = GameObject::Create("ball");
    go->transform()->SetPosition(position);
    go->AddComponent<Rigidbody>();
    go->AddComponent<SphereCollider>()->SetRadius(0.4f);
    return go;
}

/// Puts a ball that fell through the field back on top, so the scene stays busy.
class Recycler : public Behaviour {
public:
    std::mt19937* random = nullptr;
    void FixedUpdate() override {
        if (transform()->position().y > -5) return;
        std::uniform_real_distribution<float> across(-9.0f, 9.0f);
        transform()->SetPosition({across(*random), 22, across(*random)});
        GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
    }
};

void BM_FixedStep_200Dynamic_400Static(benchmark::State& state) {
    ManualEngine engine;
    std::mt19937 random(7);
    std::uniform_real_distribution<float> jitter(-0.8f, 0.8f);
    // Four staggered layers of 10 x 10 pegs that the balls fall through.
    for (int layer = 0; layer < 4; ++layer)
        for (int i = 0; i < 10; ++i)
            for (int j = 0; j < 10; ++j)
                StaticBox(
                    {-9 + 2 * i + (layer % 2) + jitter(random), 4.0f * layer, -9 + 2 * j + jitter(random)},
                    {0.8f, 0.4f, 0.8f});
    std::uniform_real_distribution<float> across(-9.0f, 9.0f);
    std::uniform_real_distribution<float> height(16.0f, 40.0f);
    for (int i = 0; i < 200; ++i)
        Ball({across(random), height(random), across(random)})->AddComponent<Recycler>()->random = &random;
    for (int i = 0; i < 150; ++i)
        engine.Step();

    for (auto _ : state)
        engine.Step();
}
BENCHMARK(BM_FixedStep_200Dynamic_400Static)->Unit(benchmark::kMicrosecond);

/// Counts what it receives, so the callbacks cannot be optimised away.
class ContactCounter : public Behaviour {
public:
    int stays = 0;
    void OnCollisionStay(const Collision& collision) override {
        stays += static_cast<int>(collision.contacts.size());
    }
};

/// range(0) balls resting on one floor (one contact pair each); range(1) = 1 puts a receiving
/// behaviour on every ball. The bodies sleep, so the step is mostly contact tracking and delivery.
void BM_RestingContacts(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    const bool receivers = state.range(1) != 0;
    ManualEngine engine;
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    StaticBox({0, -0.5f, 0}, {2.0f * side, 1, 2.0f * side});
    for (int i = 0; i < count; ++i) {
        auto* ball = Ball({-side + 1 + 2 * (i % side), 0.4f, -side + 1 + 2 * (i / side)});
        if (receivers) ball->AddComponent<ContactCounter>();
    }
    for (int i = 0; i < 200; ++i)
        engine.Step();

    for (auto _ : state)
        engine.Step();
    state.counters["per_contact"] =
        benchmark::Counter(static_cast<double>(count),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RestingContacts)
    ->ArgNames({"contacts", "receivers"})
    ->ArgsProduct({{100, 400, 1600}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
