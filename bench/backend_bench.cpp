// One frame while the backend client has 50 reports and one download in flight against the local
// test server: the frame loop's own cost, and heap allocations per frame once the requests are sent.
#include <chrono>
#include <memory>
#include <thread>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

#include "backend/TestHost.h"
#include "backend/TovGm.h"
#include "backend/TovGmReporting.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Loop.h"
#include "platform/net/HttpClient.h"
#include "runtime/download/TovDownloadManager.h"
#include "support/TestHttpServer.h"

namespace {

constexpr int kReports = 50;

void BM_FrameWithReportsInFlight(benchmark::State& state) {
    TestSupport::TestHttpServer server;
    if (!server.Start()) {
        state.SkipWithError("the test server did not start");
        return;
    }
    // Held unanswered by the server for the whole run, so every request stays in flight.
    server.Script(
        "/tracker/initialize",
        {.body = R"({"ServerReturnCode": 0, "playerId": 1, "gameSettings": "{}", "settings": "{}"})"});
    server.Script("/tracker/sessionEnd", {.body = "{}", .delay = 120});
    server.Script("/video.mp4", {.body = std::string(1 << 20, 'v'), .delay = 120});

    auto clock = std::make_unique<Engine::ManualClock>();
    Engine::ManualClock& manual = *clock;
    Engine::Loop& loop = Engine::Loop::Create(std::move(clock));
    auto host = std::make_unique<StatStoreTests::TestHost>();
    host->serverUrl = server.baseUrl();
    Tovane::GameMaster::TovGm gm(std::move(host), {});
    Tovane::GameMaster::TovGm::Initialize();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!Tovane::GameMaster::TovGm::IsInitialized() && std::chrono::steady_clock::now() < deadline) {
        loop.RunFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!Tovane::GameMaster::TovGm::IsInitialized()) {
        Engine::Loop::Shutdown();
        state.SkipWithError("the client did not initialize");
        return;
    }
    for (int i = 0; i < kReports; ++i)
        Tovane::GameMaster::TovGm::Reporting()->ReportSession(5);
    auto* downloads =
        Engine::GameObject::Create("Downloads")->AddComponent<Tovane::Download::TovDownloadManager>();
    downloads->MaxFileBytes = 2 << 20;
    downloads->TimeoutDuration = 1000; // the held answer must not count as a stall during the run
    downloads->DownloadFile(
        std::make_shared<Tovane::Download::TovDownloadRequest>(server.baseUrl() + "/video.mp4"));
    for (int i = 0; i < 100; ++i) { // connections open, server threads waiting
        manual.Advance(0.02);
        loop.RunFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    std::size_t allocations = 0;
    long frames = 0;
    for (auto _ : state) {
        manual.Advance(0.02);
        std::size_t before = Bench::AllocationCount();
        loop.RunFrame();
        allocations += Bench::AllocationCount() - before;
        ++frames;
    }
    state.counters["in_flight"] = static_cast<double>(Engine::HttpClient::activeCount());
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
    Engine::Loop::Shutdown();
    server.Stop();
}

BENCHMARK(BM_FrameWithReportsInFlight)->Unit(benchmark::kMicrosecond)->Iterations(2000);

} // namespace

BENCHMARK_MAIN();
