// 100 concurrent GETs against the local test server, driven by the frame loop.
// Arg: milliseconds between frames (0 = frames back to back, 16 = paced like a 60 Hz display).
// Reports requests per second and the time spent inside each frame while the requests run.
#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/core/Clock.h"
#include "platform/core/Loop.h"
#include "platform/net/WebRequest.h"
#include "support/TestHttpServer.h"

namespace {

using SteadyClock = std::chrono::steady_clock;
// Each iteration sends a batch of one hundred GETs, then runs frames until all of them are done,
// and counts those that did not succeed. The stopwatch surrounds RunFrame alone, so a pause
// between frames lengthens the batch but not the frame figures. The loop uses the real clock,
// because the answers come from a server that runs in real time.
constexpr int Concurrent = 100;

void BM_HundredConcurrentRequests(benchmark::State& state) {
    TestSupport::TestHttpServer server;
    if (!server.Start()) {
        state.SkipWithError("the test server did not start");
        return;
    }
    server.Script("/ping", {.body = std::string(512, 'p')});
    Engine::Loop& loop = Engine::Loop::Create(std::make_unique<Engine::RealClock>());
    const auto pause = std::chrono::milliseconds(state.range(0));
    double frameSeconds = 0;
    double longestFrame = 0;
    long frames = 0;
    long failures = 0;

    for (auto _ : state) {
        // Holds a reference to each request until its result has been read.
        std::vector<std::shared_ptr<Engine::WebRequest>> requests;
        for (int i = 0; i < Concurrent; ++i) {
            requests.push_back(Engine::WebRequest::Get(server.baseUrl() + "/ping"));
            requests.back()->SendWebRequest();
        }
        auto allDone = [&] {
            return std::all_of(requests.begin(), requests.end(), [](auto& r) { return r->isDone(); });
        };
        // The loop has no frame limit: it relies on a failed request becoming done as well.
        while (!allDone()) {
            auto start = SteadyClock::now();
            loop.RunFrame();
            double seconds = std::chrono::duration<double>(SteadyClock::now() - start).count();
            frameSeconds += seconds;
            longestFrame = std::max(longestFrame, seconds);
            ++frames;
            if (pause.count() > 0) std::this_thread::sleep_for(pause);
        }
        // The comparison adds 1 for a failed request and 0 for a successful one.
        for (auto& request : requests)
            failures += request->result() != Engine::WebRequest::Result::Success;
    }

    Engine::Loop::Shutdown();
    state.SetItemsProcessed(state.iterations() * Concurrent);
    state.counters["frame_ms_mean"] = frames ? 1000.0 * frameSeconds / static_cast<double>(frames) : 0;
    state.counters["frame_ms_max"] = 1000.0 * longestFrame;
    state.counters["frames_per_batch"] =
        static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["failures"] = static_cast<double>(failures);
}

// Wall time is used because much of a batch is spent sleeping or waiting for the server, which CPU
// time would leave out. The items per second follow the same time.
BENCHMARK(BM_HundredConcurrentRequests)->Arg(0)->Arg(16)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
