/*
 * Plays a scripted scene without a window and prints each step with its game time and frame
 * number. RunEngineDemo steps a manual clock and runs the loop, and Spawner's three coroutines do
 * the rest side by side: one creates crates, one waits for them and removes two, one changes the
 * time scale. The crates print their own lifecycle calls, and a static event carries the spawn
 * count back to RunEngineDemo, which turns it into the exit code.
 */
#include "app/EngineDemo.h"

#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Clock.h"
#include "platform/core/Event.h"
#include "platform/core/Loop.h"
#include "platform/core/Time.h"

namespace App {
namespace {

using namespace Engine;

void Say(const std::string& what) {
    std::printf("[%6.2fs frame %4d] %s\n", Time::time, Time::frameCount, what.c_str());
}

class Crate : public Behaviour {
public:
    void Awake() override { Say(gameObject()->name() + ": Awake"); }
    void OnEnable() override { Say(gameObject()->name() + ": OnEnable"); }
    void Start() override { Say(gameObject()->name() + ": Start (just before its first Update)"); }
    void OnDisable() override { Say(gameObject()->name() + ": OnDisable"); }
    void OnDestroy() override { Say(gameObject()->name() + ": OnDestroy (end of frame)"); }
};

class Spawner : public Behaviour {
public:
    // Static, so it outlives the loop and every spawner; RunEngineDemo has to clear its listeners
    // itself.
    static inline Event<int> CrateSpawned;
    std::vector<Ref<GameObject>> crates;

    void Start() override {
        Say("Spawner: Start, spawning a crate every 0.5 s of game time");
        StartCoroutine(SpawnCrates());
        StartCoroutine(WaitForThreeCrates());
        StartCoroutine(Countdown());
    }

private:
    Routine SpawnCrates() {
        for (int i = 1; i <= 3; ++i) {
            co_yield WaitForSeconds{0.5f};
            GameObject* crate = GameObject::Create("Crate " + std::to_string(i));
            crate->AddComponent<Crate>();
            crates.emplace_back(crate);
            CrateSpawned.Raise(i);
        }
        Say("Spawner: all crates spawned, routine ends");
    }

    Routine WaitForThreeCrates() {
        // Holds from the third crate on, at about 1.5 s. crates is only added to, so the indices
        // used below stay valid.
        co_yield WaitUntil{[this] { return crates.size() == 3; }};
        Say("Spawner: the wait-until routine saw three crates; pausing 1 s of real time");
        co_yield WaitForSecondsRealtime{1.0f};
        Say("Spawner: deactivating Crate 1 and destroying Crate 2");
        crates[0]->SetActive(false);
        Object::Destroy(crates[1].get());
        // Destroy takes effect at the end of the frame, so the reference is read one frame later,
        // when it should be null.
        co_yield nullptr;
        Say(std::string("Spawner: next frame, Crate 2 reference reads ") + (crates[1] ? "alive" : "null"));
    }

    Routine Countdown() {
        // Later than the other routine's work, which ends at about 1.5 + 1 = 2.5 s, so slow motion
        // does not stretch it.
        co_yield WaitForSeconds{2.8f};
        Say("Spawner: slow motion for the finale (time scale 0.5)");
        Time::timeScale = 0.5f;
        // Game time runs at half speed here, so this wait takes 1 s of the manual clock and ends
        // at about 3.8 s. A shorter run leaves this routine unfinished.
        co_yield WaitForSeconds{0.5f};
        Say("Spawner: 0.5 s of game time passed in 1 s of real time");
        Time::timeScale = 1.0f;
    }
};

} // namespace

int RunEngineDemo(double seconds) {
    auto clock = std::make_unique<ManualClock>();
    ManualClock* manual = clock.get();
    Loop& loop = Loop::Create(std::move(clock));
    int spawned = 0;
    Spawner::CrateSpawned.Add([&spawned](int n) {
        spawned = n;
        Say("event CrateSpawned(" + std::to_string(n) + ")");
    });
    Say("engine demo: " + std::to_string(seconds) + " simulated seconds at 60 frames a second");
    GameObject::Create("Spawner")->AddComponent<Spawner>();
    const double frame = 1.0 / 60.0;
    // Zero or negative seconds run no frame at all. Success needs all three crates, so a run
    // shorter than about 1.5 s returns 1.
    for (double t = 0; t < seconds; t += frame) {
        manual->Advance(frame);
        loop.RunFrame();
    }
    Say("done: " + std::to_string(spawned) + " crates spawned, " +
        std::to_string(loop.routines().liveCount()) + " routines still running");
    // The listener refers to the local spawned, so it must be gone before this function returns.
    Spawner::CrateSpawned.Clear();
    Loop::Shutdown();
    return spawned == 3 ? 0 : 1;
}

} // namespace App
