/*
 * Drives the server through the engine's own WebRequest, to show how its answers and faults look
 * to the game. The fixture starts one server per test; Initialize builds the form and hands the
 * request to Run, which steps engine frames until it is done. Faults are switched over a separate
 * httplib client, so the client under test plays no part in the set-up. Tests then read the
 * result, status and error text from the finished request.
 */
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "DevBackendProcess.h"
#include "app/TempFolder.h"
#include "platform/json/Json.h"
#include "platform/net/WWWForm.h"
#include "platform/net/WebRequest.h"
#include "support/EngineTest.h"

namespace DevBackendTests {
namespace {

using Engine::WebRequest;
using SteadyClock = std::chrono::steady_clock;

// The devbackend as the game's own HTTP client meets it.
class DevBackendWithGameClient : public TestSupport::EngineTest {
protected:
    // The base fixture is set up first, then the server. The delay of 2 s lies above the 0.5 s
    // time-out that the "delay" case uses, so that request must give up first.
    void SetUp() override {
        EngineTest::SetUp();
        _backend.emplace(_folder.path() + "/backend.sqlite", std::vector<std::string>{"--delay", "2"});
    }

    // The port is known once the server has started, so this can be called after SetUp and not
    // before.
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_backend->port()) + path;
    }

    // Returns the request after it has run, whatever its result, so the caller must check it. The
    // timeout is in seconds.
    std::shared_ptr<WebRequest> Initialize(double timeout = 5) {
        Engine::WWWForm form;
        for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{
                 {"gameId", "1"},
                 {"platform", "0"},
                 {"environment", "1"},
                 {"deviceId", "desktop-1"},
                 {"advertiserId", ""},
                 {"userAge", "0"},
                 {"lang", "English"},
                 {"deviceModel", "Desktop PC"},
                 {"deviceOs", "Linux 6.1 (Debian 12)"},
                 {"refSource", "Organic"},
             })
            form.AddField(name, value);
        auto request = WebRequest::Post(Url("/tracker/initialize"), form);
        request->timeout = timeout;
        Run(*request);
        return request;
    }

    // Runs frames while the network works in real time, until the request is done (bounded).
    void Run(WebRequest& request) {
        request.SendWebRequest();
        // The bound of 20 s lies well above the usual request time-out of 5 s. A request that
        // times out by itself therefore ends as done, and reaching this bound means that it got
        // stuck.
        const auto deadline = SteadyClock::now() + std::chrono::seconds(20);
        while (!request.isDone() && SteadyClock::now() < deadline) {
            StepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(request.isDone());
    }

    // A new mode replaces the one set before at the same path, so there is no need to switch back
    // to "none" between cases. As the ASSERTs end just this function, a failed switch does not
    // stop the caller.
    void SetFault(const std::string& mode) {
        const httplib::Result set = _backend->Post("/_fault", "path=initialize&mode=" + mode);
        ASSERT_TRUE(set);
        ASSERT_EQ(set->status, 200);
    }

    // Members are destroyed in reverse order, so the server object goes before the folder that
    // holds its database.
    AppTests::TempFolder _folder;
    std::optional<DevBackendProcess> _backend;
};

TEST_F(DevBackendWithGameClient, TheGamesFormIsAcceptedAndAnsweredWithAPlayerId) {
    const auto request = Initialize();
    ASSERT_EQ(request->result(), WebRequest::Result::Success) << request->error() << request->text();
    EXPECT_EQ(request->responseCode(), 200);
    Engine::Json body;
    ASSERT_TRUE(Engine::TryParseJson(request->text(), body));
    std::int64_t playerId = 0;
    EXPECT_TRUE(Engine::TryGetLong(body["playerId"], playerId));
    EXPECT_GT(playerId, 0);
    // The engine writes a blank as %20, which must come back as a blank.
    const std::string stored =
        DatabaseFile(_folder.path() + "/backend.sqlite").Requests("/tracker/initialize").at(0).fields;
    // Finding the field in its stored form covers the whole way: encoded by the engine, decoded by
    // the server and written as a JSON pair. The brackets in the value must survive it too.
    EXPECT_NE(stored.find("[\"deviceOs\",\"Linux 6.1 (Debian 12)\"]"), std::string::npos) << stored;

    // The address is used just as the answer gives it, so its host and port must be right as well.
    // No settings file is passed here, so the promotion comes from the server's defaults.
    const std::string videoUrl = body["crossPromotion"]["videoUrl"].get<std::string>();
    auto video = WebRequest::Get(videoUrl);
    Run(*video);
    EXPECT_EQ(video->result(), WebRequest::Result::Success) << video->error();
    // Binary mode keeps the bytes unchanged for the comparison, which covers the length and any
    // zero bytes.
    std::ifstream file(std::string(TOV_DEVBACKEND_DIR) + "/promo.mp4", std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    EXPECT_EQ(video->text(), bytes.str());
}

TEST_F(DevBackendWithGameClient, EachFaultFailsTheGamesRequestTheWayItSays) {
    struct Case {
        std::string mode;
        double timeout;
        WebRequest::Result result;
        long status;
        const char* errorPart;
    };
    // Status 0 means that no response came at all. "refuse" shows as an empty reply, so the
    // connection is made and then closed without an answer. With "huge-body" the status 200 has
    // arrived before the client stops at its size limit, so code that looks at the status alone
    // would miss the failure.
    const std::vector<Case> cases{
        {"refuse", 5, WebRequest::Result::ConnectionError, 0, "Empty reply"},
        {"delay", 0.5, WebRequest::Result::ConnectionError, 0, "timed out"},
        {"http500", 5, WebRequest::Result::ProtocolError, 500, "500"},
        {"huge-body", 5, WebRequest::Result::DataProcessingError, 200, "larger than the limit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        SetFault(c.mode);
        const auto request = Initialize(c.timeout);
        EXPECT_EQ(request->result(), c.result) << request->error();
        EXPECT_EQ(request->responseCode(), c.status);
        EXPECT_NE(request->error().find(c.errorPart), std::string::npos) << request->error();
    }

    SetFault("malformed-json");
    // To the client this is a success, because it delivers text and does not judge it. The damage
    // shows when the caller parses the body, so callers have to handle that failure themselves.
    const auto malformed = Initialize();
    EXPECT_EQ(malformed->result(), WebRequest::Result::Success);
    Engine::Json ignored;
    EXPECT_FALSE(Engine::TryParseJson(malformed->text(), ignored)) << malformed->text();
}

} // namespace
} // namespace DevBackendTests
