/*
 * Posts report forms to a running backend and checks three things: the answer, the log line and
 * the rows left in the SQLite file. Each test makes its own folder and database, so counts and
 * player ids start afresh. Accepted reports must be stored decoded and in the order sent, while
 * refused ones must leave no row. The attribution test also needs a registered player, so it calls
 * initialize before it sends updates.
 */
#include <gtest/gtest.h>

#include "DevBackendProcess.h"
#include "app/TempFolder.h"

namespace DevBackendTests {
namespace {

// The third member is what the test expects: the stored fields for accepted reports, but the whole
// answer body in the test of refused ones.
struct ReportCase {
    std::string path;
    std::string form;
    std::string storedFields;
};

TEST(DevBackendReports, EveryReportIsKeptWithItsFieldsAsSentAndLogged) {
    AppTests::TempFolder folder;
    const std::string database = folder.path() + "/backend.sqlite";
    DevBackendProcess backend(database);
    // The forms mix both ways of encoding a space, + and %20, and both must be stored as a plain
    // space. %26 must come back as an ampersand inside the value and not split the field, so a%26b
    // is stored as a&b.
    const std::vector<ReportCase> cases{
        {"/tracker/performance",
         "playerId=5&gameId=1&deviceModel=Pixel+7&deviceOs=Android%2014&qualitySetting=7&initialFps=-1&"
         "finalFps=58",
         R"([["playerId","5"],["gameId","1"],["deviceModel","Pixel 7"],["deviceOs","Android 14"],)"
         R"(["qualitySetting","7"],["initialFps","-1"],["finalFps","58"]])"},
        {"/tracker/sessionEnd", "playerId=5&duration=42", R"([["playerId","5"],["duration","42"]])"},
        {"/tracker/watchAd", "playerId=5&adType=2&ecpm=0.0125&adNetwork=Simulated+Network",
         R"([["playerId","5"],["adType","2"],["ecpm","0.0125"],["adNetwork","Simulated Network"]])"},
        {"/tracker/updatePlayerAdjustAttributes", "playerId=5&adjustId=a%26b&refSource=Network",
         R"([["playerId","5"],["adjustId","a&b"],["refSource","Network"]])"},
        // Bytes that are not UTF-8 are kept as U+FFFD.
        {"/tracker/watchAd", "playerId=5&adType=1&ecpm=1&adNetwork=Net%FF",
         R"([["playerId","5"],["adType","1"],["ecpm","1"],["adNetwork","Net)"
         "\xEF\xBF\xBD"
         R"("]])"},
        // Fields in another order than the game's are kept in the order they came.
        {"/tracker/sessionEnd", "duration=7&playerId=9", R"([["duration","7"],["playerId","9"]])"},
    };
    for (const ReportCase& c : cases) {
        const httplib::Result result = backend.Post(c.path, c.form);
        ASSERT_TRUE(result) << c.path;
        EXPECT_EQ(result->status, 200) << c.path;
        EXPECT_EQ(result->body, R"({"ServerReturnCode":0})") << c.path;
        // Waits for the log line of this request; an empty result means that no such line was
        // found. The trailing space in the pattern ends the status code, so 200 has to match as a
        // whole number.
        EXPECT_NE(backend.WaitForLine("POST " + c.path + " 200 "), "") << c.path;
        const std::vector<StoredRequest> stored = DatabaseFile(database).Requests(c.path);
        ASSERT_FALSE(stored.empty()) << c.path;
        // Some paths occur twice in the table, so the newest row is the one that belongs to this
        // case.
        EXPECT_EQ(stored.back().fields, c.storedFields) << c.path;
    }
    // The last sessionEnd form sent duration before playerId. Finding 9 here shows that the id is
    // picked by field name and not by position.
    EXPECT_EQ(DatabaseFile(database).Requests("/tracker/sessionEnd").back().playerId, 9);
}

TEST(DevBackendReports, TheAttributionUpdateLandsOnThePlayerAndKeepsWhatWasNotSent) {
    AppTests::TempFolder folder;
    const std::string database = folder.path() + "/backend.sqlite";
    DevBackendProcess backend(database);
    // The first device in a new database becomes player 1, the id the updates below rely on.
    // advertiserId is sent empty, which satisfies a required text field: it has to be present, not
    // filled.
    const httplib::Result registered = backend.Post(
        "/tracker/initialize", "gameId=1&platform=0&environment=1&deviceId=d&advertiserId=&userAge=0&"
                               "lang=English&deviceModel=PC&deviceOs=Linux&refSource=Organic");
    ASSERT_TRUE(registered);
    ASSERT_EQ(registered->status, 200);
    EXPECT_EQ(
        backend
            .Post("/tracker/updatePlayerAdjustAttributes",
                  "playerId=1&adjustId=adj-1&refSource=Network&refCampaign=Spring&refAdGroup=G&refCreative=C")
            ->status,
        200);
    // Sends one attribution field. The other four must keep the values of the first update, so
    // Spring turns into Summer and the rest stays.
    EXPECT_EQ(backend.Post("/tracker/updatePlayerAdjustAttributes", "playerId=1&refCampaign=Summer")->status,
              200);
    // In SQLite, joining with || gives NULL as soon as one operand is NULL. The comparison
    // therefore also fails if the second update had cleared a column that was not sent.
    EXPECT_EQ(DatabaseFile(database).Scalar(
                  "SELECT adjust_id || ',' || ref_source || ',' || ref_campaign || ',' || "
                  "ref_ad_group || ',' || ref_creative FROM players WHERE id = 1"),
              "adj-1,Network,Summer,G,C");
}

TEST(DevBackendReports, AReportWithAFieldOfTheWrongKindIsRefusedAndNotKept) {
    AppTests::TempFolder folder;
    const std::string database = folder.path() + "/backend.sqlite";
    DevBackendProcess backend(database);
    // One case for each kind of refusal: a fraction for an integer, twenty digits that exceed 64
    // bits, a word for a number, and a required field left out. The message names the field and,
    // where there is one, quotes the value.
    const std::vector<ReportCase> cases{
        {"/tracker/performance",
         "playerId=5&gameId=1&deviceModel=a&deviceOs=b&qualitySetting=7.5&initialFps=1&finalFps=2",
         R"({"ServerReturnCode":1,"message":"qualitySetting: \"7.5\" is not a 32-bit integer"})"},
        {"/tracker/sessionEnd", "playerId=99999999999999999999&duration=1",
         R"({"ServerReturnCode":1,"message":"playerId: \"99999999999999999999\" is not a 64-bit integer"})"},
        {"/tracker/watchAd", "playerId=5&adType=2&ecpm=cheap&adNetwork=n",
         R"({"ServerReturnCode":1,"message":"ecpm: \"cheap\" is not a number"})"},
        {"/tracker/updatePlayerAdjustAttributes", "adjustId=a",
         R"({"ServerReturnCode":1,"message":"field playerId is missing"})"},
    };
    for (const ReportCase& c : cases) {
        const httplib::Result result = backend.Post(c.path, c.form);
        ASSERT_TRUE(result) << c.path;
        EXPECT_EQ(result->status, 400) << c.path;
        EXPECT_EQ(result->body, c.storedFields) << c.path;
    }
    // The form is checked before anything is written, so four refusals must leave the table of
    // requests empty.
    EXPECT_EQ(DatabaseFile(database).Scalar("SELECT count(*) FROM requests"), "0");
}

TEST(DevBackendReports, AFormLargerThanTheHttpLibrarysOwnLimitIsRead) {
    AppTests::TempFolder folder;
    const std::string database = folder.path() + "/backend.sqlite";
    DevBackendProcess backend(database);
    // Looking for the whole run of 20,000 characters in the stored fields catches a form that was
    // cut short as well as one that was refused.
    const std::string network(20000, 'n');
    const httplib::Result result =
        backend.Post("/tracker/watchAd", "playerId=5&adType=3&ecpm=1&adNetwork=" + network);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_NE(DatabaseFile(database).Requests("/tracker/watchAd").back().fields.find(network),
              std::string::npos);
}

TEST(DevBackendReports, AnUnknownPathIsAnswered404AndLogged) {
    AppTests::TempFolder folder;
    DevBackendProcess backend(folder.path() + "/backend.sqlite");
    // sessionStart is not among the paths of the protocol. The request must still be logged with
    // its status, so that a wrong path in a client can be seen.
    const httplib::Result result = backend.Post("/tracker/sessionStart", "playerId=1");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 404);
    EXPECT_NE(backend.WaitForLine("POST /tracker/sessionStart 404 "), "");
}

} // namespace
} // namespace DevBackendTests
