/*
 * Checks that a fault spoils the path it is set for in the way its mode promises, while the other
 * paths keep answering. The parameterized test starts a fresh server for each pair of mode and
 * path, sends one request, and then compares three views of it: the answer, the server's log line
 * and the stored row. A second test changes faults on a running server through /_fault. Both draw
 * their requests from the one table in Paths(), whose order the second test relies on.
 */
#include <gtest/gtest.h>

#include "DevBackendProcess.h"
#include "app/TempFolder.h"
#include "platform/json/Json.h"

namespace DevBackendTests {
namespace {

using namespace std::chrono_literals;

// One faultable path with a request the game could send to it.
struct PathRequest {
    // The short name that --fault and /_fault take, as opposed to the URL path below.
    std::string name;
    std::string method;
    std::string path;
    // Sent as the body of a POST, but as the query of a GET.
    std::string form;
    /// Whether its usual answer holds keys besides ServerReturnCode.
    bool answersMoreThanTheCode;
};

// The control test takes sessionEnd by its index 2, so a new entry belongs behind it or that index
// has to change. The list is static because references to its entries are handed out.
const std::vector<PathRequest>& Paths() {
    static const std::vector<PathRequest> paths{
        {"initialize", "POST", "/tracker/initialize",
         "gameId=1&platform=0&environment=1&deviceId=d&advertiserId=&userAge=0&lang=English&deviceModel=PC&"
         "deviceOs=Linux&refSource=Organic",
         true},
        {"performance", "POST", "/tracker/performance",
         "playerId=1&gameId=1&deviceModel=PC&deviceOs=Linux&qualitySetting=7&initialFps=-1&finalFps=58",
         false},
        {"sessionEnd", "POST", "/tracker/sessionEnd", "playerId=1&duration=42", false},
        {"watchAd", "POST", "/tracker/watchAd", "playerId=1&adType=1&ecpm=0.5&adNetwork=Net", false},
        {"updatePlayerAdjustAttributes", "POST", "/tracker/updatePlayerAdjustAttributes",
         "playerId=1&adjustId=a", false},
        {"getPromotion", "POST", "/crossPromotion/getPromotion",
         "playerId=1&gameId=1&shownPromotions=&platform=0", true},
        {"click", "GET", "/crossPromotion/click", "playerId=1&gameId=1&promotionId=17&platform=0", false},
    };
    return paths;
}

// The timeout decides what a delayed answer looks like: shorter than the server's delay, it yields
// a result without an answer.
httplib::Result Send(const DevBackendProcess& backend, const PathRequest& request,
                     std::chrono::milliseconds timeout = 20s) {
    const auto client = backend.Client(timeout);
    if (request.method == "GET") return client->Get(request.path + "?" + request.form);
    return client->Post(request.path, request.form, "application/x-www-form-urlencoded");
}

std::size_t StoredCount(const std::string& database, const PathRequest& request) {
    return DatabaseFile(database).Requests(request.path).size();
}

// A parse failure is recorded but does not end the test. The text shown is cut to 200 characters
// because a huge body would flood the log.
Engine::Json Parsed(const std::string& text) {
    Engine::Json parsed;
    EXPECT_TRUE(Engine::TryParseJson(text, parsed)) << text.substr(0, 200);
    return parsed;
}

// What the fault must do to the answer of the path; the request has been answered when this runs.
void CheckAnswer(const std::string& mode, const PathRequest& request, const httplib::Result& result) {
    // Both modes look alike from here, as no answer arrives. For "delay" this holds because the
    // caller gives up after 250 ms while the server waits 1 s.
    if (mode == "refuse" || mode == "delay") {
        EXPECT_FALSE(result) << "an answer came: " << (result ? result->body : "");
        return;
    }
    // A failed ASSERT leaves this function but not the test that called it, which still goes on to
    // the log line and the stored row.
    ASSERT_TRUE(result) << httplib::to_string(result.error());
    if (mode == "http500") {
        EXPECT_EQ(result->status, 500);
        return;
    }
    // The modes that remain spoil the body alone, so the status gives the client no hint of
    // trouble.
    EXPECT_EQ(result->status, 200);
    Engine::Json body;
    if (mode == "malformed-json") {
        EXPECT_FALSE(Engine::TryParseJson(result->body, body)) << result->body;
        // The body must begin like a real answer, so a client cannot tell from its first
        // characters that it will not parse.
        EXPECT_TRUE(result->body.starts_with("{\"Server")) << result->body;
        return;
    }
    body = Parsed(result->body);
    if (mode == "wrong-types") {
        for (const auto& [key, value] : body.items()) {
            // Wrong types means that a value is wrapped in a list of one element. When the answer
            // has other keys, the code stays a plain 0, so a client that checks it first still
            // reaches the wrapped values. When the code is the sole key, it is wrapped itself, or
            // nothing would be wrong.
            if (key == "ServerReturnCode" && request.answersMoreThanTheCode) {
                EXPECT_EQ(value, 0);
            } else {
                EXPECT_TRUE(value.is_array() && value.size() == 1) << key << ": " << value.dump();
            }
        }
        // The loop above would also pass on an empty object. This shows that initialize keeps its
        // playerId key and that the other paths do not gain one.
        EXPECT_EQ(body.contains("playerId"), request.name == "initialize");
    } else if (mode == "missing-keys") {
        // For getPromotion the code is left and the rest is gone; for click, which has nothing but
        // the code, the object is empty.
        EXPECT_EQ(body.dump(), request.answersMoreThanTheCode ? R"({"ServerReturnCode":0})" : "{}");
    } else if (mode == "huge-body") {
        // At least 8 MiB, or 8388608 bytes, and still valid JSON with code 0, so a client without
        // a size limit could read it as a success.
        EXPECT_GE(result->body.size(), 8u * 1024 * 1024);
        EXPECT_EQ(body["ServerReturnCode"], 0);
    }
}

struct FaultCase {
    std::string mode;
    PathRequest request;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FaultCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.request.name << "=" << c.mode;
}

// Seven modes at seven paths give 49 cases.
std::vector<FaultCase> AllCases() {
    std::vector<FaultCase> cases;
    for (const char* mode :
         {"refuse", "delay", "http500", "malformed-json", "wrong-types", "missing-keys", "huge-body"})
        for (const PathRequest& request : Paths())
            cases.push_back({mode, request});
    return cases;
}

class DevBackendFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(DevBackendFault, GivenAtStartItDoesWhatItSaysAndNothingElseIsTouched) {
    const FaultCase& c = GetParam();
    AppTests::TempFolder folder;
    const std::string database = folder.path() + "/backend.sqlite";
    DevBackendProcess backend(database, {"--fault", c.request.name + "=" + c.mode, "--delay", "1"});
    // The game gives up long before the delay ends.
    const httplib::Result result = Send(backend, c.request, c.mode == "delay" ? 250ms : 20s);
    CheckAnswer(c.mode, c.request, result);
    // With the delay, the line comes once the server has done its work after the delay.
    const std::string line = backend.WaitForLine(c.request.method + " " + c.request.path + " ");
    EXPECT_NE(line.find("(fault " + c.mode + ")"), std::string::npos) << line;
    // A refused request and one answered with 500 leave no row. In the other modes the row is kept
    // although the client got no answer or an unusable one. The count has to follow the wait for
    // the log line, since a delayed request may not be stored before that.
    const bool worked = c.mode != "refuse" && c.mode != "http500";
    EXPECT_EQ(StoredCount(database, c.request), worked ? 1u : 0u);
    // Every other path answers as usual.
    for (const PathRequest& other : Paths()) {
        // The faulty path is left out because its fault is still switched on.
        if (other.name == c.request.name) continue;
        const httplib::Result usual = Send(backend, other);
        ASSERT_TRUE(usual) << other.name;
        EXPECT_EQ(usual->status, 200) << other.name;
        EXPECT_EQ(Parsed(usual->body)["ServerReturnCode"], 0) << other.name;
    }
}

// GoogleTest allows letters, digits and underscores in these names, so "malformed-json" at
// initialize becomes "initialize_malformed_json".
std::string CaseName(const ::testing::TestParamInfo<FaultCase>& info) {
    std::string name = info.param.request.name + "_" + info.param.mode;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryModeAtEveryPath, DevBackendFault, ::testing::ValuesIn(AllCases()), CaseName);

TEST(DevBackendFaultControl, FaultsSwitchAtRunTimeAndAreListed) {
    AppTests::TempFolder folder;
    // One fault is set at the start so that the steps below show that switching another path
    // leaves it alone.
    DevBackendProcess backend(folder.path() + "/backend.sqlite", {"--fault", "click=http500"});
    const PathRequest& sessionEnd = Paths()[2];

    const auto set = [&](const std::string& form) { return backend.Post("/_fault", form); };
    ASSERT_EQ(set("path=sessionEnd&mode=refuse")->status, 200);
    EXPECT_FALSE(Send(backend, sessionEnd));
    const httplib::Result listed = backend.Get("/_fault");
    ASSERT_TRUE(listed);
    // The whole text is compared, so the listing must hold both faults in this order and without
    // blanks.
    EXPECT_EQ(listed->body, R"({"click":"http500","sessionEnd":"refuse"})");

    ASSERT_EQ(set("path=sessionEnd&mode=none")->status, 200);
    const httplib::Result usual = Send(backend, sessionEnd);
    ASSERT_TRUE(usual);
    EXPECT_EQ(usual->status, 200);
    // Mode "none" removes the entry; the path is not listed with "none" as its mode.
    EXPECT_EQ(backend.Get("/_fault")->body, R"({"click":"http500"})");

    struct Bad {
        std::string form, message;
    };
    // The first two messages match those for --fault without the option name in front. The third
    // form leaves out the mode, which is an error and does not mean "none".
    const std::vector<Bad> bad{
        {"path=sessionStart&mode=refuse",
         R"("sessionStart" is not a path (initialize, performance, sessionEnd, )"
         R"(watchAd, updatePlayerAdjustAttributes, getPromotion, click))"},
        {"path=sessionEnd&mode=slow",
         R"("slow" is not a fault mode (refuse, delay, http500, malformed-json, )"
         R"(wrong-types, missing-keys, huge-body, none))"},
        {"path=sessionEnd", "field mode is missing"},
    };
    for (const Bad& b : bad) {
        const httplib::Result result = set(b.form);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 400);
        EXPECT_EQ(Parsed(result->body)["message"], b.message);
    }
}

} // namespace
} // namespace DevBackendTests
