// Changing panels with a slide while a queued popup waits for the change: time per change and heap
// allocations per frame of the transition. Frames in which a navigation step begins or ends (a close,
// an open, the popup's opening) set up their work; every other frame of the transition only moves it
// along, and those allocate nothing once warm (target: none).
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

#include "navigation/ContentTypes.h"
#include "navigation/PanelManager.h"
#include "navigation/PopupManager.h"
#include "platform/core/Clock.h"
#include "platform/core/Loop.h"
#include "support/NavigationDemo.h"

namespace {

using namespace Tovane::Navigation;

constexpr int kFramesPerChange = 40; // the 0.7 s slide at 50 frames a second, and a little more

class NavigationBench {
public:
    NavigationBench() {
        auto clock = std::make_unique<Engine::ManualClock>();
        _clock = clock.get();
        Engine::Loop::Create(std::move(clock));
        _demo = std::make_unique<TestSupport::NavigationDemo>();
        Frame();
        _demo->panels().Open(ContentTypes::MainMenuPanel, PanelTransitionType::None);
        for (ContentManagerBase* manager : {static_cast<ContentManagerBase*>(&_demo->panels()),
                                            static_cast<ContentManagerBase*>(&_demo->popups())}) {
            for (auto* event : {&manager->Opening, &manager->Opened, &manager->Closing, &manager->Closed})
                event->Add([this](const std::string&) { _stepInFrame = true; });
        }
    }
    ~NavigationBench() {
        _demo.reset();
        Engine::Loop::Shutdown();
    }

    /// Main menu to HUD with a popup registered during the change, then the popup closed and back.
    /// False when the popup did not show after the change.
    bool Cycle() {
        Change(ContentTypes::GameHudPanel);
        _demo->popups().Register(ContentTypes::GeneralInfoPopup, NavigationType::Queue);
        RunTransition();
        const bool popupShown = _demo->popups().ActivePopupView() != nullptr;
        _demo->popups().CloseNow();
        Change(ContentTypes::MainMenuPanel);
        RunTransition();
        return popupShown;
    }

    std::size_t movingFrames = 0;
    std::size_t movingAllocations = 0;
    std::size_t stepFrames = 0;
    std::size_t stepAllocations = 0;

private:
    void Change(const char* panel) { _demo->panels().ChangePanel(panel, PanelTransitionType::Slide); }
    void RunTransition() {
        // A step's follow-ups (a routine restarting, the fixed-step delay) land on the next two frames.
        int sinceStep = 0;
        for (int i = 0; i < kFramesPerChange; ++i) {
            _stepInFrame = false;
            const std::size_t before = Bench::AllocationCount();
            Frame();
            const std::size_t made = Bench::AllocationCount() - before;
            sinceStep = _stepInFrame || i == 0 ? 0 : sinceStep + 1;
            if (sinceStep > 2) {
                ++movingFrames;
                movingAllocations += made;
            } else {
                ++stepFrames;
                stepAllocations += made;
            }
        }
    }
    void Frame() {
        _clock->Advance(0.02);
        Engine::Loop::Instance().RunFrame();
    }

    Engine::ManualClock* _clock = nullptr;
    std::unique_ptr<TestSupport::NavigationDemo> _demo;
    bool _stepInFrame = false;
};

void BM_SlideChangeWithQueuedPopup(benchmark::State& state) {
    NavigationBench bench;
    for (int i = 0; i < 3; ++i) // warm up: pools, tween slots and routine tables have grown
        bench.Cycle();
    bench.movingFrames = bench.movingAllocations = bench.stepFrames = bench.stepAllocations = 0;

    for (auto _ : state) {
        if (!bench.Cycle()) {
            state.SkipWithError("the queued popup did not show after the change");
            break;
        }
    }

    auto perFrame = [](std::size_t allocations, std::size_t frames) {
        return benchmark::Counter(frames ? static_cast<double>(allocations) / static_cast<double>(frames)
                                         : 0.0);
    };
    state.counters["allocs_per_moving_frame"] = perFrame(bench.movingAllocations, bench.movingFrames);
    state.counters["moving_frames_per_change"] = benchmark::Counter(
        static_cast<double>(bench.movingFrames) / (2.0 * static_cast<double>(state.iterations())));
    state.counters["allocs_per_step_frame"] = perFrame(bench.stepAllocations, bench.stepFrames);
    state.counters["allocs_per_change"] =
        benchmark::Counter(static_cast<double>(bench.movingAllocations + bench.stepAllocations) /
                           (2.0 * static_cast<double>(state.iterations())));
}
BENCHMARK(BM_SlideChangeWithQueuedPopup)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
