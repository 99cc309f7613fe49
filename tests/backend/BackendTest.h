#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "backend/TestHost.h"
#include "backend/TovGm.h"
#include "core/stats/StatStoreTest.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Reachability.h"
#include "runtime/connectivity/InternetConnectionController.h"
#include "support/TestHttpServer.h"

namespace StatStoreTests {

/// The backend client against a real local HTTP server, online, with a test host. Waiting for the
/// network runs frames that do not advance the manual clock, so engine time moves only by Step/Run.
class BackendTest : public StatStoreTest {
protected:
    using Form = std::vector<std::pair<std::string, std::string>>;
    using SteadyClock = std::chrono::steady_clock;

    void SetUp() override {
        StatStoreTest::SetUp();
        ASSERT_TRUE(server.Start());
        GoOnline();
    }

    /// A new start of the program, online again.
    void Restart() {
        StatStoreTest::Restart();
        GoOnline();
    }

    static void GoOnline() {
        Engine::Reachability::SetOverride(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        Tovane::Services::InternetConnectionController::Initialize();
    }

    /// Constructs the client with a fresh host pointed at the server (or at url); host points at it.
    template <class Host = TestHost> void Construct(std::optional<std::string> url = std::nullopt) {
        auto made = std::make_unique<Host>();
        made->serverUrl = url ? *url : server.baseUrl();
        host = made.get();
        Tovane::GameMaster::TovGm gm(std::move(made), {});
    }

    /// Runs frames without advancing the clock until the predicate holds; false after realSeconds.
    bool WaitUntil(const std::function<bool()>& done, double realSeconds = 10) {
        auto deadline = SteadyClock::now() + std::chrono::duration<double>(realSeconds);
        while (!done()) {
            if (SteadyClock::now() > deadline) return false;
            Engine::Loop::Instance().RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    /// Waits until no request is in flight (started ones have been answered and delivered).
    bool WaitForRequests(double realSeconds = 10) {
        return WaitUntil([] { return Engine::HttpClient::activeCount() == 0; }, realSeconds);
    }

    /// Runs frames until the server has received count requests and every request is delivered.
    bool WaitForReceived(std::size_t count, double realSeconds = 10) {
        return WaitUntil([&] { return server.requestCount() >= count; }, realSeconds) &&
               WaitForRequests(realSeconds);
    }

    /// The requests received for a path, in order.
    std::vector<TestSupport::ReceivedRequest> Received(const std::string& path) const {
        std::vector<TestSupport::ReceivedRequest> found;
        for (auto& request : server.requests())
            if (request.path == path) found.push_back(request);
        return found;
    }

    /// Console lines that contain the text.
    int Occurrences(const std::string& text) const {
        int count = 0;
        for (auto& line : console.lines())
            count += line.text.find(text) != std::string::npos;
        return count;
    }

    /// A successful initialize envelope.
    static std::string InitializeAnswer(long long playerId, const std::string& settings = "{}",
                                        const std::string& extra = "") {
        Engine::Json answer{{"ServerReturnCode", 0},
                            {"playerId", playerId},
                            {"gameSettings", R"({"facebookId": "fb1", "minClientVersion": 1.5})"},
                            {"settings", settings}};
        std::string text = answer.dump();
        if (!extra.empty()) text.insert(text.size() - 1, "," + extra);
        return text;
    }

    TestSupport::TestHttpServer server;
    TestHost* host = nullptr;
};

} // namespace StatStoreTests
