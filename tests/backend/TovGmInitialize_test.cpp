/*
 * Tests the client's start: the form it posts, how it takes in the answer, and how it fails,
 * retries and times out. A typical test scripts the initialize answer, constructs the client,
 * adjusts the host's facts and calls Initialize, then moves a manual clock with Run or Step.
 * Server delays and request timeouts pass in real time, while retry pauses and the loading overlay
 * follow the manual clock, so some tests deliberately let the two drift apart. Stored settings are
 * written before construction to show which values survive a failed attempt. The final test checks
 * the reading of the return code on its own.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/BackendTest.h"
#include "backend/RemoteVariable.h"
#include "backend/TovGmHelper.h"
#include "backend/TovGmRemoteSettings.h"
#include "platform/sdk/DeviceId.h"
#include "platform/system/SystemInfo.h"

namespace StatStoreTests {
namespace {

using Engine::Json;
using TestSupport::HttpAnswer;
using TestSupport::HttpFault;
using Tovane::GameMaster::RemoteFloat;
using Tovane::GameMaster::TovGm;
using Tovane::GameMaster::TovGmHelper;
using Tovane::GameMaster::TovGmRemoteSettings;

// Subscribes to the static failure event for the length of one test. The count keeps growing
// across restarts within a test, so the table of faults uses a counter of its own for each case.
class TovGmInitializeTest : public BackendTest {
protected:
    /// Counts the outcomes of attempts.
    void SetUp() override {
        BackendTest::SetUp();
        _failed = TovGm::InitializationFailed.Add([this] { ++failures; });
    }
    void TearDown() override {
        TovGm::InitializationFailed.Remove(_failed);
        BackendTest::TearDown();
    }
    int failures = 0;

private:
    Engine::Event<>::Handle _failed = 0;
};

TEST_F(TovGmInitializeTest, TheFormCarriesEveryFieldInOrderAndLeavesOutEmptyOptionalOnes) {
    // The expected values come from the machine running the test, so the form can be compared in
    // full on any device.
    const std::string model = Engine::SystemInfo::deviceModel(), os = Engine::SystemInfo::operatingSystem();
    struct Case {
        const char* name;
        std::function<void(TestHost&)> facts;
        Form form;
    };
    // The first case separates two kinds of empty value: advertiserId is sent even when empty,
    // while crossPromotionId, adjustId and the campaign fields are left out.
    const std::vector<Case> cases = {
        {"a fresh organic install: optional fields absent, always-sent ones present though empty",
         [](TestHost&) {},
         {{"gameId", "14"},
          {"platform", "0"},
          {"environment", "1"},
          {"deviceId", "device-1"},
          {"advertiserId", ""},
          {"userAge", "3"},
          {"lang", "English"},
          {"deviceModel", model},
          {"deviceOs", os},
          {"refSource", "Organic"}}},
        {"everything known",
         [](TestHost& h) {
             h.advertisingId = "ad-id";
             h.crossPromotionId = "12";
             h.crossPromotionSource = "Other Game";
             h.refSource = "fb";
             h.adjustId = "adj";
             h.refCampaign = "camp";
             h.refAdGroup = "group";
             h.refCreative = "creative & co";
         },
         {{"gameId", "14"},
          {"platform", "0"},
          {"environment", "1"},
          {"deviceId", "device-1"},
          {"advertiserId", "ad-id"},
          {"userAge", "3"},
          {"lang", "English"},
          {"deviceModel", model},
          {"deviceOs", os},
          {"crossPromotionId", "12"},
          {"crossPromotionSource", "Other Game"},
          {"refSource", "fb"},
          {"adjustId", "adj"},
          {"refCampaign", "camp"},
          {"refAdGroup", "group"},
          {"refCreative", "creative & co"}}},
    };
    server.Script("/tracker/initialize", {.body = InitializeAnswer(77)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Construct();
        // The facts are set between Construct and Initialize, because the host exists by then and
        // the form has not been built yet.
        c.facts(*host);
        std::size_t before = server.requestCount();
        TovGm::Initialize();
        ASSERT_TRUE(WaitForReceived(before + 1));
        auto request = server.requests().back();
        EXPECT_EQ(request.method, "POST");
        // A form is a sequence of pairs, so this also checks the order of the fields. Values are
        // compared decoded, which is why "creative & co" appears in plain text.
        EXPECT_EQ(request.form, c.form);
        // Without these headers the form goes out with its body directly and not in chunks.
        EXPECT_FALSE(request.HasHeader("Expect"));
        EXPECT_FALSE(request.HasHeader("Transfer-Encoding"));
        EXPECT_EQ(TovGm::PlayerId(), 77);
    }
}

TEST_F(TovGmInitializeTest, AFreshDeviceGetsItsPlayerIdAndASecondStartSendsTheSameDevice) {
    const std::string device = Engine::DeviceId::Get("tovane");
    // This id is 2^53 + 1, which a double cannot hold: passing through one would give
    // 9007199254740992. The test therefore fails if the id is ever read as a floating-point
    // number.
    server.Script("/tracker/initialize", {.body = InitializeAnswer(9007199254740993LL)});
    std::vector<std::string> seen;
    for (int start = 0; start < 2; ++start) {
        Restart();
        Construct();
        host->deviceId = device;
        TovGm::Initialize();
        ASSERT_TRUE(WaitUntil([] { return TovGm::IsInitialized(); }));
        EXPECT_EQ(TovGm::PlayerId(), 9007199254740993LL);
        // Index 3 is deviceId in the field order fixed by the form test above.
        seen.push_back(server.requests().back().form[3].second);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{device, device}));
    EXPECT_TRUE(Logged("[TovGm] : Initialization completed! PlayerId: 9007199254740993"));
    EXPECT_TRUE(Logged("[DEBUG] [TovGm] : Sending INITIALIZATION request"));
}

TEST_F(TovGmInitializeTest, DeliveredSettingsReachEveryVariableAtOnceAndInitializedOneFixedStepLater) {
    // The value is a quoted string, "3.25", and must still be read as a float. It differs from the
    // default of 2.5, so a variable that was never updated would be noticed.
    server.Script("/tracker/initialize", {.body = InitializeAnswer(5, R"({"baseFireRate": "3.25"})")});
    RemoteFloat rate("baseFireRate", 2.5f);
    Construct();
    float seenAtAnswer = 0;
    // The callback samples the variable at the moment of initialization, which proves that the
    // settings are applied before the callbacks run.
    TovGm::DoAfterInitialized([&] { seenAtAnswer = rate; });
    TovGm::Initialize();
    ASSERT_TRUE(WaitUntil([] { return TovGm::IsInitialized(); }));
    EXPECT_EQ(seenAtAnswer, 3.25f);
    EXPECT_FALSE(TovGmRemoteSettings::IsInitialized());
    Step(1);
    EXPECT_TRUE(TovGmRemoteSettings::IsInitialized());
    // The settings are stored as the text that was delivered, with its spacing and quoted number
    // unchanged.
    EXPECT_EQ(Engine::PlayerPrefs::GetString("settings"), R"({"baseFireRate": "3.25"})");
}

TEST_F(TovGmInitializeTest, AFailedAttemptIsRetriedEveryTenSecondsUntilTheServerIsBack) {
    // Written before Construct so that the client finds a stored copy. Its value of 4 differs from
    // both the default 2.5 and the later delivered 5, so each source can be told apart.
    WriteFile({{"settings", {{"string", R"({"baseFireRate": 4})"}}}});
    server.Script("/tracker/initialize", {.status = 500, .body = "down"});
    RemoteFloat rate("baseFireRate", 2.5f);
    Construct();
    TovGm::Initialize();
    ASSERT_TRUE(WaitForReceived(1));
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(Logged("[TovGm] : Initialization FAILED!\nresponseCode: 500\nerror: HTTP/1.1 500 Internal "
                       "Server Error\ntext: down"));
    EXPECT_EQ(float(rate), 4.0f); // the stored copy, at the first failure
    for (int attempt = 2; attempt <= 3; ++attempt) {
        // Brackets the pause of ten seconds: at 9.9 no new request may exist, and at 9.9 + 0.2 =
        // 10.1 it must have been sent. For attempt 2 the count is thus still 1 before the second
        // Run.
        Run(9.9);
        EXPECT_EQ(Engine::HttpClient::activeCount(), 0u);
        EXPECT_EQ(server.requestCount(), std::size_t(attempt - 1));
        Run(0.2);
        ASSERT_TRUE(WaitForReceived(attempt));
        EXPECT_EQ(failures, attempt);
    }
    server.Script("/tracker/initialize", {.body = InitializeAnswer(8, R"({"baseFireRate": 5})")});
    Run(10.1);
    ASSERT_TRUE(WaitUntil([] { return TovGm::IsInitialized(); }));
    EXPECT_EQ(TovGm::PlayerId(), 8);
    EXPECT_EQ(float(rate), 5.0f);
    // Thirty seconds would cover about three more retries. The total stays at 4: three failures
    // and the success.
    Run(30);
    EXPECT_EQ(server.requestCount(), 4u); // no attempt after the success
}

TEST_F(TovGmInitializeTest, FaultsLeaveTheClientUninitializedLoggedAndRetryingWithTheStoredCopyKept) {
    struct Case {
        const char* name;
        HttpAnswer answer;
        std::vector<std::string> logged;
    };
    // 2 * 1024 * 1024 = 2097152 bytes, twice the limit of 1048576 named in the expected log line.
    const std::string huge(2 * 1024 * 1024, ' ');
    // A missing code is reported as -1. The text "abc" is logged as 0 and refused all the same, so
    // the logged number does not decide acceptance by itself. The playerId is held to a stricter
    // rule than the code: the string "3" is not accepted.
    const std::vector<Case> cases = {
        {"HTTP 500", {.status = 500, .body = "{}"}, {"responseCode: 500\nerror: HTTP/1.1 500"}},
        {"malformed JSON", {.body = "{\"ServerReturnCode\": 0,"}, {"Response CAN NOT be parsed: {"}},
        {"not a map", {.body = "[0]"}, {"[TovGmHelper] : Server Error! ServerReturnCode: -1"}},
        {"missing code", {.body = R"({"playerId": 3})"}, {"Server Error! ServerReturnCode: -1"}},
        {"server error code",
         {.body = R"({"ServerReturnCode": "1"})"},
         {"Server Error! ServerReturnCode: 1 result[\"ServerReturnCode\"] = 1"}},
        {"code of the wrong type",
         {.body = R"({"ServerReturnCode": "abc"})"},
         {"Server Error! ServerReturnCode: 0 result[\"ServerReturnCode\"] = abc"}},
        {"playerId of the wrong type",
         {.body = R"({"ServerReturnCode": 0, "playerId": "3", "gameSettings": "{}"})"},
         {"Initialization FAILED! The answer has no integer playerId."}},
        {"gameSettings missing",
         {.body = R"({"ServerReturnCode": 0, "playerId": 3})"},
         {"Initialization FAILED! The answer has no gameSettings object."}},
        {"a huge body", {.body = huge}, {"error: Response body is larger than the limit of 1048576 bytes"}},
        {"connection closed mid-body",
         {.body = InitializeAnswer(3), .fault = HttpFault::CloseMidBody},
         {"Initialization FAILED!\nresponseCode: 200"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // Clears lines left by the previous case, which could otherwise satisfy this case's log
        // checks.
        console.Clear();
        WriteFile({{"settings", {{"string", R"({"baseFireRate": 4})"}}}});
        server.Script("/tracker/initialize", c.answer);
        Construct();
        int failed = 0;
        auto handle = TovGm::InitializationFailed.Add([&] { ++failed; });
        std::size_t before = server.requestCount();
        TovGm::Initialize();
        ASSERT_TRUE(WaitForReceived(before + 1));
        EXPECT_EQ(failed, 1);
        EXPECT_FALSE(TovGm::IsInitialized());
        for (const std::string& text : c.logged)
            EXPECT_TRUE(Logged(text)) << text;
        // Holds for each case, including those where the HTTP status was 200 and the content was
        // refused.
        EXPECT_TRUE(Logged("[TovGm] : Initialization FAILED!\nresponseCode: "));
        Step(2);
        // The fallback passed here is 0, so reading 4 shows that the stored copy is in use. The
        // next check shows that the bad answer did not overwrite it.
        EXPECT_EQ(TovGmRemoteSettings::GetFloat("baseFireRate", 0), 4.0f);
        EXPECT_EQ(Engine::PlayerPrefs::GetString("settings"), R"({"baseFireRate": 4})");
        Run(10.1);
        EXPECT_TRUE(WaitForReceived(before + 2));
        EXPECT_EQ(failed, 2);
        TovGm::InitializationFailed.Remove(handle);
    }
}

TEST_F(TovGmInitializeTest, ARefusedConnectionFailsAndIsRetried) {
    // A real server is started to obtain a usable address and then stopped, so that nothing
    // listens there when the client connects.
    TestSupport::TestHttpServer gone;
    ASSERT_TRUE(gone.Start());
    const std::string url = gone.baseUrl();
    gone.Stop();
    Construct(url);
    TovGm::Initialize();
    ASSERT_TRUE(WaitUntil([&] { return failures == 1; }));
    // No HTTP answer was received at all, so the response code is 0.
    EXPECT_TRUE(Logged("Initialization FAILED!\nresponseCode: 0\nerror: "));
    Run(10.1);
    // There is no server whose requests could be counted, so the retry is seen through the failure
    // event.
    ASSERT_TRUE(WaitUntil([&] { return failures == 2; }));
}

TEST_F(TovGmInitializeTest, TheFirstAttemptTimesOutAfterFiveSecondsAndRetriesWaitTen) {
    // A delay of 6.5 seconds lies between the two limits: too long for the first attempt's five
    // seconds, short enough for a retry's ten.
    server.Script("/tracker/initialize", {.body = InitializeAnswer(6), .delay = 6.5});
    Construct();
    TovGm::Initialize();
    auto start = SteadyClock::now();
    // 1.9 and then 1.9 + 0.2 = 2.1 seconds on the manual clock lie on either side of the overlay's
    // two-second threshold.
    Run(1.9);
    EXPECT_EQ(host->activeOverlay, "");
    Run(0.2);
    EXPECT_EQ(host->activeOverlay, "LoadingOverlay"); // the slow first attempt
    ASSERT_TRUE(WaitUntil([&] { return failures == 1; }, 20));
    double waited = std::chrono::duration<double>(SteadyClock::now() - start).count();
    // Measured in real time. A wait below 6.5 seconds shows that the timeout ended the attempt and
    // not the late answer, and the lower bound of 4.5 leaves some slack around five.
    EXPECT_GE(waited, 4.5);
    EXPECT_LT(waited, 6.5);
    EXPECT_EQ(host->activeOverlay, ""); // closed when the attempt timed out
    Run(10.1);
    Run(3); // the retry is as slow, but shows no overlay
    ASSERT_TRUE(WaitUntil([] { return TovGm::IsInitialized(); }, 20)); // 6.5 s is within ten
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(host->openedOverlays, std::vector<std::string>{"LoadingOverlay"});
}

TEST_F(TovGmInitializeTest, TheLoadingOverlayShowsFromSecondTwoOfASlowFirstAttemptUntilItsAnswer) {
    struct Case {
        const char* name;
        HttpAnswer answer;
        double clockBeforeAnswer;
        bool shown;
    };
    // The server holds its answer for a real second while the manual clock runs ahead.
    const std::vector<Case> cases = {
        {"answered within two seconds", {.body = InitializeAnswer(6), .delay = 1}, 1.9, false},
        {"answered after three seconds", {.body = InitializeAnswer(6), .delay = 1}, 3, true},
        {"a slow failure", {.status = 500, .delay = 1}, 3, true},
        {"a slow answer with player id 0", {.body = InitializeAnswer(0), .delay = 1}, 1.9, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        server.Script("/tracker/initialize", c.answer);
        Construct();
        TovGm::Initialize();
        Run(c.clockBeforeAnswer);
        EXPECT_EQ(host->activeOverlay, c.shown ? "LoadingOverlay" : "");
        // First makes sure the request has reached the server, then waits for it to finish; the
        // step after it lets the client react and close the overlay.
        ASSERT_TRUE(WaitUntil([&] { return server.requestCount() > 0; }) && WaitForRequests());
        Step(1);
        EXPECT_EQ(host->activeOverlay, "");
        Run(3); // nothing opens it after the attempt ended
        EXPECT_EQ(host->activeOverlay, "");
        // The host's record starts empty for each case, so this counts the overlays of the current
        // one.
        EXPECT_EQ(host->openedOverlays.size(), c.shown ? 1u : 0u);
    }
}

TEST_F(TovGmInitializeTest, ASecondCallWhileAnAttemptRunsIsRefused) {
    // The delay keeps the first attempt running while the second call is made. One request in
    // total shows that the refused call sent nothing.
    server.Script("/tracker/initialize", {.body = InitializeAnswer(4), .delay = 0.3});
    Construct();
    TovGm::Initialize();
    TovGm::Initialize();
    EXPECT_TRUE(Logged("Coroutine ALREADY exists!"));
    ASSERT_TRUE(WaitUntil([] { return TovGm::IsInitialized(); }));
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(TovGmInitializeTest, WithoutConstructionInitializeOnlyLogs) {
    TovGm::Initialize();
    EXPECT_TRUE(Logged("[TovGm] : TovGm is NOT constructed! Initialization is not started."));
    // SetUp does not construct the client, so its modules do not exist and the accessor returns
    // null.
    EXPECT_EQ(TovGm::Reporting(), nullptr);
}

TEST(TovGmHelper, GetServerResultAcceptsOnlyAMapWithCodeZero) {
    struct Case {
        const char* text;
        bool accepted;
    };
    // A zero is accepted as an integer, a float or a string, even with spaces around it. Refused
    // are null, a number too large for a 32-bit integer, empty text and JSON that is not a map.
    const std::vector<Case> cases = {
        {R"({"ServerReturnCode": 0, "a": 1})", true},
        {R"({"ServerReturnCode": "0"})", true},
        {R"({"ServerReturnCode": " 0 "})", true},
        {R"({"ServerReturnCode": 0.0})", true},
        {R"({"ServerReturnCode": null})", false},
        {R"({"ServerReturnCode": 99999999999})", false},
        {"", false},
        {"null", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts as a JSON string, so the is_object check below can succeed only if the call
        // stored a map.
        Json result = "untouched";
        EXPECT_EQ(TovGmHelper::GetServerResult(c.text, result), c.accepted);
        EXPECT_EQ(result.is_object(), c.accepted);
    }
}

} // namespace
} // namespace StatStoreTests
