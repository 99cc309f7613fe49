/*
 * Runs each server call of the client against each fault mode of the local backend. A case starts
 * the client cleanly, notes what it holds, sets the fault, makes the call and compares log and
 * stored data; then it lifts the fault and checks that the client recovers in the same process.
 * What the server received is read from its database file. The short path name of the parameter
 * ties everything together: it selects the fault, the call, the expected log line, the stored rows
 * and the expected fields.
 */
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/CrossPromotionData.h"
#include "backend/TovGmCrossPromotion.h"
#include "backend/TovGmLiveTune.h"
#include "backend/TovGmReporting.h"
#include "e2e/ClientAgainstDevBackend.h"
#include "platform/system/SystemInfo.h"

namespace StatStoreTests {
namespace {

using Engine::Json;
using Tovane::GameMaster::CrossPromotionData;
using Tovane::GameMaster::TovGm;
using Tovane::GameMaster::TovGmCrossPromotion;

// The path is the short name that keys ExpectedLogs and StoredPaths, not the URL. Both strings go
// to the backend's fault endpoint as they are.
struct FaultCase {
    std::string path;
    std::string mode;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FaultCase; without it a failure would print the parameter as raw bytes.
void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << c.path << " " << c.mode;
}

// Gives the bytes unchanged, and an empty string for a file that cannot be opened, so a caller
// comparing two reads must first check that one is not empty.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// What the client logs for a fault at a path: the text of its Error or Warning line, or, for the
/// modes not listed, nothing at all (the call counts as done).
const std::map<std::string, std::map<std::string, std::string>> ExpectedLogs = {
    {"initialize",
     {{"refuse", "[TovGm] : Initialization FAILED!\nresponseCode: 0\nerror: "},
      {"delay", "[TovGm] : Initialization FAILED!\nresponseCode: 0\nerror: "},
      {"http500", "[TovGm] : Initialization FAILED!\nresponseCode: 500\nerror: HTTP/1.1 500"},
      {"malformed-json", "[TovGmHelper] : Response CAN NOT be parsed: "},
      {"wrong-types", "[TovGm] : Initialization FAILED! The answer has no integer playerId."},
      {"missing-keys", "[TovGm] : Initialization FAILED! The answer has no integer playerId."},
      {"huge-body", "[TovGm] : Initialization FAILED!\nresponseCode: 200\nerror: Response body is larger"}}},
    {"updatePlayerAdjustAttributes",
     {{"refuse", "[TovGm] : Adjust Id is NOT updated! Retrying..."},
      {"http500", "[TovGm] : Adjust Id is NOT updated! Retrying..."}}},
    {"watchAd",
     {{"refuse", "[TovGm] : WatchAd Request REJECTED! responseCode: 0 errorCode: "},
      {"http500", "[TovGm] : WatchAd Request REJECTED! responseCode: 500 errorCode: "}}},
    {"performance",
     {{"refuse", "[TovGmLiveTune] : Performance report REJECTED! responseCode: 0 errorCode: "},
      {"http500", "[TovGmLiveTune] : Performance report REJECTED! responseCode: 500 errorCode: "},
      {"malformed-json", "[TovGmHelper] : Response CAN NOT be parsed: "},
      {"wrong-types", "[TovGmHelper] : Server Error! ServerReturnCode: 0 result[\"ServerReturnCode\"] = [0]"},
      {"missing-keys", "[TovGmHelper] : Server Error! ServerReturnCode: -1"},
      {"huge-body", "[TovGmHelper] : Response CAN NOT be parsed: "}}},
    {"sessionEnd", {}},
    {"getPromotion",
     {{"refuse", "[TovGmCrossPromotion] : GetCrossPromotion FAILED! responseCode: 0 errorCode: "},
      {"http500", "[TovGmCrossPromotion] : GetCrossPromotion FAILED! responseCode: 500 errorCode: "},
      {"malformed-json", "[TovGmHelper] : Response CAN NOT be parsed: "},
      {"wrong-types",
       "[TovGmCrossPromotion] : Downloaded Cross Promotion Info doesn't contain all necessary info..."},
      {"missing-keys",
       "[TovGmCrossPromotion] : Downloaded Cross Promotion Info doesn't contain all necessary info..."},
      {"huge-body", "[TovGmCrossPromotion] : GetCrossPromotion FAILED! responseCode: 200 errorCode: "}}},
    {"click",
     {{"refuse", "[TovGmCrossPromotion] : Tov Ad Click Request Failed: "},
      {"http500", "[TovGmCrossPromotion] : Tov Ad Click Request Failed: HTTP/1.1 500"},
      {"huge-body", "[TovGmCrossPromotion] : Tov Ad Click Request Failed: Response body is larger"}}},
};

// The URL path under which the backend stores each call. The keys also decide which paths AllCases
// tests.
const std::map<std::string, std::string> StoredPaths = {
    {"initialize", "/tracker/initialize"},
    {"updatePlayerAdjustAttributes", "/tracker/updatePlayerAdjustAttributes"},
    {"watchAd", "/tracker/watchAd"},
    {"performance", "/tracker/performance"},
    {"sessionEnd", "/tracker/sessionEnd"},
    {"getPromotion", "/crossPromotion/getPromotion"},
    {"click", "/crossPromotion/click"},
};

/// Every fault mode at every path: the client logs the fault as its Part says, keeps what it had,
/// retries where it retries by itself, and works again once the server is mended, without a restart.
class FaultMatrixTest : public ClientAgainstDevBackendTest, public ::testing::WithParamInterface<FaultCase> {
protected:
    // Subscribes before the client starts, so that the promotion of the first start is counted
    // too.
    void SetUp() override {
        ClientAgainstDevBackendTest::SetUp();
        _ready =
            TovGmCrossPromotion::CrossPromotionIsReady.Add([this](const CrossPromotionData&) { ++ready; });
    }
    void TearDown() override {
        // The event is static and the handler captures this fixture, so a handler left behind
        // could write to a destroyed object in a later test.
        TovGmCrossPromotion::CrossPromotionIsReady.Remove(_ready);
        ClientAgainstDevBackendTest::TearDown();
    }

    // Sets the fault for this case's path only, so the other calls of the client keep working; the
    // mode "none" lifts it.
    void SetFault(const std::string& mode) {
        const httplib::Result set = backend.Post("/_fault", "path=" + GetParam().path + "&mode=" + mode);
        // An httplib result is empty when no answer came, so it is checked before its status is
        // read.
        ASSERT_TRUE(set);
        ASSERT_EQ(set->status, 200);
    }

    /// The client's own call of the path, once.
    void Call() {
        const std::string& path = GetParam().path;
        if (path == "initialize") {
            // The steps of StartAndInitialize without its wait, since under a fault the client may
            // not become initialized.
            Restart();
            Construct(Url());
            host->deviceId = "e2e-device";
            TovGm::Initialize();
        } else if (path == "updatePlayerAdjustAttributes") {
            // The client sends this update by itself once the host reports both events. "Organic"
            // comes back as refSource in ExpectedFields.
            TestHost::Release(host->playerStatsInitialized);
            TestHost::Release(host->deeplinkChecked, false, std::string("Organic"));
        } else if (path == "watchAd") {
            host->adStarted.Raise(Tovane::GameMaster::AdFormat::Interstitial);
        } else if (path == "performance") {
            TovGm::LiveTune()->ReportPerformance(2, 40, 55);
        } else if (path == "sessionEnd") {
            TovGm::Reporting()->ReportSession(4);
        } else if (path == "getPromotion") {
            TovGm::CrossPromotion()->GetCrossPromotion("");
        } else if (path == "click") {
            TovGm::CrossPromotion()->RedirectToAppPage(TovGm::CrossPromotion()->CurrentCrossPromotion());
        }
    }

    /// Waits until every request the client started (and any it started in answer) is answered.
    void Settle() {
        // An answer handled during the Step may start another request, which the next round then
        // waits for.
        for (int round = 0; round < 3; ++round) {
            ASSERT_TRUE(WaitForRequests(15));
            Step(1);
        }
    }

    /// The fields the server kept of the client's last call of the path, as the game sent them.
    Json ExpectedFields() const {
        const std::string id = std::to_string(TovGm::PlayerId());
        const std::string& path = GetParam().path;
        // Builds a list of [name, value] arrays rather than an object, so the comparison also
        // covers the order of the fields and any repeated one.
        auto pairs = [](std::vector<std::pair<std::string, std::string>> fields) {
            Json list = Json::array();
            for (auto& [name, value] : fields)
                list.push_back(Json::array({name, value}));
            return list;
        };
        if (path == "updatePlayerAdjustAttributes")
            return pairs({{"playerId", id},
                          {"adjustId", "adj 1"},
                          {"refSource", "Organic"},
                          {"refCampaign", "Spring & Co"}});
        if (path == "watchAd")
            return pairs({{"playerId", id}, {"adType", "1"}, {"ecpm", "1.25"}, {"adNetwork", "SimNet"}});
        // The last three values are the arguments 2, 40 and 55 that Call passes to
        // ReportPerformance.
        if (path == "performance")
            return pairs({{"playerId", id},
                          {"gameId", "14"},
                          {"deviceModel", Engine::SystemInfo::deviceModel()},
                          {"deviceOs", Engine::SystemInfo::operatingSystem()},
                          {"qualitySetting", "2"},
                          {"initialFps", "40"},
                          {"finalFps", "55"}});
        if (path == "sessionEnd") return pairs({{"playerId", id}, {"duration", "4"}});
        if (path == "getPromotion")
            return pairs({{"playerId", id}, {"gameId", "14"}, {"shownPromotions", ""}, {"platform", "0"}});
        if (path == "click")
            return pairs({{"playerId", id}, {"gameId", "14"}, {"promotionId", "17"}, {"platform", "0"}});
        // Not reached for initialize, whose test returns before the fields are compared.
        return nullptr;
    }

    // Reads the rows from the backend's own database file, so it shows what the server stored, not
    // what the client believes it sent.
    std::vector<DevBackendTests::StoredRequest> Kept() const {
        return DevBackendTests::DatabaseFile(folder.path() + "/backend.sqlite")
            .Requests(StoredPaths.at(GetParam().path));
    }

    // Raises of CrossPromotionIsReady since SetUp. It is not reset between the phases, so the
    // recovery check compares it with a count taken just before.
    int ready = 0;

private:
    Engine::Event<const CrossPromotionData&>::Handle _ready = 0;
};

TEST_P(FaultMatrixTest, TheClientLogsTheFaultKeepsWhatItHadAndRecoversOnceTheServerIsMended) {
    const auto& [path, mode] = GetParam();
    StartAndInitialize(); // a good start: settings stored, a promotion cached
    const std::int64_t playerId = TovGm::PlayerId();
    // The values below are the baseline for the comparisons, so they are read only after the
    // promotion has arrived.
    ASSERT_TRUE(WaitUntil([&] { return ready == 1; }));
    // A copy, so that it still holds the old values if the client replaces its current promotion.
    const CrossPromotionData promotion = TovGm::CrossPromotion()->CurrentCrossPromotion();
    ASSERT_NE(promotion.CachedVideoLocalPath, "");
    const Json storedSettings = Stored("settings");
    const Json storedPromotions = Stored("CachedCrossPromotions");
    const std::string video = ReadFile(promotion.CachedVideoLocalPath);
    // Without this, a video missing both before and after the fault would compare as equal.
    ASSERT_FALSE(video.empty());
    // The space here and the ampersand in the campaign have a meaning in a form body, so they
    // reach the server unchanged only if the client escapes them.
    host->adjustId = "adj 1";
    host->refCampaign = "Spring & Co";
    // The start has already sent requests, so the rows are later counted relative to this number.
    const std::size_t storedBefore = Kept().size();
    // Drops the lines of the good start, so that a match below can only come from the faulty call.
    console.Clear();

    SetFault(mode);
    Call();
    Settle();
    // Throws for a path with no entry, which is why sessionEnd is listed with an empty map
    // although no mode of it is expected to log.
    const auto& logs = ExpectedLogs.at(path);
    const auto expected = logs.find(mode);
    const bool failed = expected != logs.end() && path != "click";
    if (expected != logs.end()) {
        EXPECT_TRUE(Logged(expected->second)) << "expected: " << expected->second;
    } else {
        EXPECT_TRUE(On(Engine::LogChannel::Error).empty());
    }
    // What the client had stays.
    EXPECT_EQ(Stored("settings"), storedSettings);
    EXPECT_EQ(Stored("CachedCrossPromotions"), storedPromotions);
    EXPECT_EQ(ReadFile(promotion.CachedVideoLocalPath), video);
    // For initialize, Call has restarted the client, so only the data on disk is compared there,
    // not the promotion in memory.
    if (path != "initialize") {
        EXPECT_EQ(TovGm::CrossPromotion()->CurrentCrossPromotion().Id, promotion.Id);
        EXPECT_EQ(TovGm::CrossPromotion()->CurrentCrossPromotion().CachedVideoLocalPath,
                  promotion.CachedVideoLocalPath);
    }
    if (path == "initialize") {
        // The table lists all seven modes for initialize, so the client must still be
        // uninitialized here, even after a mere delay.
        EXPECT_EQ(TovGm::IsInitialized(), !failed);
    }

    SetFault("none");
    // A mode that the client takes as success may already have raised the event, so recovery is
    // measured from here.
    const int readyBefore = ready;
    const int clicksBefore = Occurrences("Tov Ad Click Request Succeeded");
    if (path == "initialize" || path == "updatePlayerAdjustAttributes") {
        Run(10); // the client's own retry, on the engine clock
    } else {
        Call();
    }
    Settle();
    if (path == "initialize") {
        ASSERT_TRUE(WaitUntil([] { return TovGm::IsInitialized(); }));
        // The same id shows that the recovered client was not registered as a new player.
        EXPECT_EQ(TovGm::PlayerId(), playerId);
        return;
    }
    if (path == "updatePlayerAdjustAttributes") {
        EXPECT_TRUE(host->adjustIdUpdated);
    } else if (path == "getPromotion") {
        EXPECT_EQ(ready, readyBefore + 1);
    } else if (path == "click") {
        EXPECT_EQ(Occurrences("Tov Ad Click Request Succeeded"), clicksBefore + 1);
    }
    const auto stored = Kept();
    // A call the server failed before doing its work left nothing; one it did is kept too.
    const bool keptFaulty = mode != "refuse" && mode != "http500";
    // The client repeats the adjust update by itself only after a failure; the other paths were
    // called again above. So that update gains 0 + 1 rows under refuse and 1 + 0 under delay,
    // while a click under delay gains 1 + 1. The bools add as 0 or 1.
    const bool calledAgain = path != "updatePlayerAdjustAttributes" || failed;
    ASSERT_EQ(stored.size(), storedBefore + keptFaulty + calledAgain);
    EXPECT_EQ(stored.back().playerId, playerId);
    // The last row is the call made after the fault, or the delayed or damaged one where no second
    // call was due; the fields must be the same either way.
    EXPECT_EQ(Json::parse(stored.back().fields), ExpectedFields());
}

// Seven paths times seven modes give 49 cases. A new path in StoredPaths also needs an entry in
// ExpectedLogs, a branch in Call and one in ExpectedFields.
std::vector<FaultCase> AllCases() {
    std::vector<FaultCase> cases;
    for (const auto& [path, stored] : StoredPaths)
        for (const char* mode :
             {"refuse", "delay", "http500", "malformed-json", "wrong-types", "missing-keys", "huge-body"})
            cases.push_back({path, mode});
    return cases;
}

// GoogleTest allows only letters, digits and underscores in a parameter name and needs each to be
// unique, so click with huge-body becomes click_huge_body.
std::string CaseName(const ::testing::TestParamInfo<FaultCase>& info) {
    std::string name = info.param.path + "_" + info.param.mode;
    for (char& c : name)
        if (c == '-') c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryModeAtEveryPath, FaultMatrixTest, ::testing::ValuesIn(AllCases()), CaseName);

} // namespace
} // namespace StatStoreTests
