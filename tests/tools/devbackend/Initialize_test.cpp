/*
 * Covers the initialize request from the form to the answer and the stored row, and the starts
 * that a bad settings file or database must stop. Tests build a form with InitializeForm, post it
 * to a server on a temporary folder and read the answer through Body. What the server keeps is
 * checked by opening its database file directly. Starts that must fail use RunToEnd, since
 * DevBackendProcess expects a listening line.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "DevBackendProcess.h"
#include "app/ChildProcess.h"
#include "app/TempFolder.h"
#include "platform/json/Json.h"

namespace DevBackendTests {
namespace {

using AppTests::TempFolder;

constexpr const char* Path = "/tracker/initialize";

// The device id goes in without encoding, so it must hold plain characters such as letters, digits
// and hyphens. A plus sign stands for a blank. The form has to begin with "gameId=1&", because a
// later test cuts off those 9 characters.
std::string InitializeForm(const std::string& deviceId) {
    return "gameId=1&platform=2&environment=1&deviceId=" + deviceId +
           "&advertiserId=&userAge=3&lang=English&deviceModel=Pixel+7&deviceOs=Android+14&refSource=Organic";
}

// The status is not checked, so this also reads the bodies of answers with 400 and 500. Without an
// answer the result is a null value and the test is marked as failed.
Engine::Json Body(const httplib::Result& result) {
    Engine::Json body;
    EXPECT_TRUE(result) << "no answer";
    if (result) {
        EXPECT_TRUE(Engine::TryParseJson(result->body, body)) << result->body;
    }
    return body;
}

// Registers the device and returns its player id. Each call adds one stored request, even for a
// known device, which the counts below depend on.
std::int64_t Register(DevBackendProcess& backend, const std::string& deviceId) {
    const httplib::Result result = backend.Post(Path, InitializeForm(deviceId));
    EXPECT_EQ(result->status, 200);
    const Engine::Json body = Body(result);
    EXPECT_EQ(body["ServerReturnCode"], 0);
    return body["playerId"].get<std::int64_t>();
}

// Replaces the whole file. The unnamed stream is closed at the end of the statement, so the text
// is written before the next request makes the server read it.
void WriteFile(const std::string& file, const std::string& text) {
    std::ofstream(file) << text;
}

TEST(DevBackendInitialize, AFreshDeviceGetsAnIdThatLaterStartsOnTheSameDatabaseKeep) {
    TempFolder folder;
    const std::string database = folder.path() + "/backend.sqlite";
    std::int64_t first = 0;
    {
        // The inner block ends the first server before another one opens the same database, so the
        // id can only come from the file.
        DevBackendProcess backend(database);
        first = Register(backend, "device-a");
        EXPECT_GT(first, 0);
        EXPECT_EQ(Register(backend, "device-a"), first);
        EXPECT_NE(Register(backend, "device-b"), first);
        EXPECT_EQ(backend.Stop().status, 0);
    }
    DevBackendProcess again(database);
    EXPECT_EQ(Register(again, "device-a"), first);
    EXPECT_EQ(DatabaseFile(database).Scalar("PRAGMA user_version"), "1");
    // Four requests came from two devices, so a repeated device must not add a player.
    EXPECT_EQ(DatabaseFile(database).Scalar("SELECT count(*) FROM players"), "2");
    const std::vector<StoredRequest> stored = DatabaseFile(database).Requests(Path);
    // Three requests from the first server and one from the second, so a restart keeps the earlier
    // ones.
    ASSERT_EQ(stored.size(), 4u);
    EXPECT_EQ(stored.back().playerId, first);
    // Fields are kept in the order they were sent and after decoding: "Pixel+7" is stored as
    // "Pixel 7". An empty field such as advertiserId stays in the list with an empty value, and
    // numbers stay text.
    EXPECT_EQ(
        stored.back().fields,
        R"([["gameId","1"],["platform","2"],["environment","1"],["deviceId","device-a"],["advertiserId",""],)"
        R"(["userAge","3"],["lang","English"],["deviceModel","Pixel 7"],["deviceOs","Android 14"],)"
        R"(["refSource","Organic"]])");
}

TEST(DevBackendInitialize, TheAnswerCarriesTheSettingsFileAsTheEnvelopeDescribes) {
    TempFolder folder;
    // The clip gets another name than the bundled one and lies beside the settings file, which
    // names it without a folder.
    std::filesystem::copy_file(std::string(TOV_DEVBACKEND_DIR) + "/promo.mp4", folder.path() + "/clip.mp4");
    const std::string settings = folder.path() + "/settings.json";
    WriteFile(settings, R"({"settings": {"baseFireRate": 4.5, "seedNumber": 12, "soundEnabled": false},
        "gameSettings": {"facebookId": "42", "minClientVersion": 1.5},
        "qualitySetting": 7, "abTestId": "9", "abTestGroup": "B",
        "promotions": [{"id": "17", "gameId": "3", "gameName": "Blocks",
                        "storeUrl": "https://example.com/app/id1234567", "video": "clip.mp4"}]})");
    DevBackendProcess backend(folder.path() + "/backend.sqlite", {"--settings", settings});

    const Engine::Json body = Body(backend.Post(Path, InitializeForm("device-a")));
    // These two are JSON text inside a JSON string, so a reader has to parse twice. The quality
    // setting, test group and promotion are ordinary values of the outer object.
    ASSERT_TRUE(body["gameSettings"].is_string());
    ASSERT_TRUE(body["settings"].is_string());
    Engine::Json remote, game;
    ASSERT_TRUE(Engine::TryParseJson(body["settings"].get<std::string>(), remote));
    ASSERT_TRUE(Engine::TryParseJson(body["gameSettings"].get<std::string>(), game));
    // Comparing the text also checks the types: 4.5 must stay a number and false a bool, while
    // "42" below must stay a string.
    EXPECT_EQ(remote.dump(), R"({"baseFireRate":4.5,"seedNumber":12,"soundEnabled":false})");
    EXPECT_EQ(game.dump(), R"({"facebookId":"42","minClientVersion":1.5})");
    EXPECT_EQ(body["qualitySetting"], 7);
    EXPECT_EQ(body["abTestId"], "9");
    EXPECT_EQ(body["abTestGroup"], "B");
    const Engine::Json& promotion = body["crossPromotion"];
    EXPECT_EQ(promotion["id"], "17");
    // The file name from the settings becomes a full address with the port of this very server,
    // which differs from run to run.
    EXPECT_EQ(promotion["videoUrl"],
              "http://127.0.0.1:" + std::to_string(backend.port()) + "/crossPromotion/videos/clip.mp4");

    // An edit takes effect at the next initialize, without a restart.
    WriteFile(settings, R"({"settings": {"baseFireRate": 1}, "gameSettings": {}})");
    const Engine::Json edited = Body(backend.Post(Path, InitializeForm("device-a")));
    EXPECT_EQ(edited["settings"], R"({"baseFireRate":1})");
    // What the edited file no longer has must be absent from the answer, neither null nor left
    // over from the earlier settings.
    EXPECT_FALSE(edited.contains("crossPromotion"));
    EXPECT_FALSE(edited.contains("qualitySetting"));

    // A file broken while the server runs fails the request, naming the file, until it is fixed.
    WriteFile(settings, "{");
    const httplib::Result broken = backend.Post(Path, InitializeForm("device-a"));
    ASSERT_TRUE(broken);
    // The server stays up and answers with 500 and code 3, which differs from the 400 and code 1
    // that a bad form gets.
    EXPECT_EQ(broken->status, 500);
    const Engine::Json failure = Body(broken);
    EXPECT_EQ(failure["ServerReturnCode"], 3);
    EXPECT_TRUE(failure["message"].get<std::string>().starts_with(settings + ": not JSON: "))
        << failure.dump();
}

TEST(DevBackendInitialize, AFormTheProtocolDoesNotAllowIsRefusedNamingTheField) {
    TempFolder folder;
    DevBackendProcess backend(folder.path() + "/backend.sqlite");
    struct Case {
        std::string form;
        std::string message;
    };
    // Each form breaks one rule, except that "gameId=1" lacks nine fields and the answer names
    // just platform. substr(9) drops "gameId=1&" so that another gameId can take its place without
    // being a duplicate. The expected text with "color" is split in two because C++ would read the
    // "c" as one more hex digit of the \xBD escape.
    const std::vector<Case> cases{
        {"gameId=1", "field platform is missing"},
        {InitializeForm("d") + "&gameId=2", "field gameId is sent more than once"},
        {InitializeForm("d") + "&color=red", "unknown field \"color\""},
        {"gameId=one&" + InitializeForm("d").substr(9), "gameId: \"one\" is not a 32-bit integer"},
        // Bytes that are not UTF-8 show as U+FFFD.
        {InitializeForm("d") + "&%FFcolor=red", "unknown field \"\xEF\xBF\xBD"
                                                "color\""},
        {"gameId=%FE&" + InitializeForm("d").substr(9), "gameId: \"\xEF\xBF\xBD\" is not a 32-bit integer"},
    };
    for (const Case& c : cases) {
        const httplib::Result result = backend.Post(Path, c.form);
        ASSERT_TRUE(result) << c.form;
        EXPECT_EQ(result->status, 400) << c.form;
        const Engine::Json body = Body(result);
        EXPECT_EQ(body["ServerReturnCode"], 1) << c.form;
        EXPECT_EQ(body["message"], c.message) << c.form;
    }
    // A refused form must leave no row, so the stored requests are those that passed the checks.
    EXPECT_EQ(DatabaseFile(folder.path() + "/backend.sqlite").Scalar("SELECT count(*) FROM requests"), "0");
}

TEST(DevBackendInitialize, AnUnusableSettingsFileOrDatabaseStopsTheStartWithOneLineNamingIt) {
    TempFolder folder;
    const std::string settings = folder.path() + "/settings.json";
    const std::string database = folder.path() + "/backend.sqlite";
    struct Case {
        std::string settingsText;
        std::string expected;
    };
    // The expected texts give the place inside the file as well as its name, as in
    // promotions[0].video. The key "promotion" shows that a misspelt "promotions" stops the start
    // and is not skipped.
    const std::vector<Case> cases{
        {"{\"settings\": {", settings + ": not JSON: "},
        {R"({"settings": {}})", settings + ": the top level has no \"gameSettings\""},
        {R"({"settings": {"a": [1]}, "gameSettings": {}})",
         settings + ": settings.a is not a string, number or bool"},
        {R"({"settings": {}, "gameSettings": {}, "promotion": []})",
         settings + ": unknown key \"promotion\""},
        {R"({"settings": {}, "gameSettings": {}, "promotions": [{"id": "1", "gameId": "2", "gameName": "G",
            "storeUrl": "s", "video": "../promo.mp4"}]})",
         settings + ": promotions[0].video \"../promo.mp4\" is not a plain file name"},
    };
    for (const Case& c : cases) {
        WriteFile(settings, c.settingsText);
        const auto ending =
            AppTests::RunToEnd(TOV_DEVBACKEND_PATH, {"--settings", settings, "--db", database});
        EXPECT_EQ(ending.status, 1) << c.settingsText;
        // The start of the line is compared and not the whole, since the text after "not JSON: "
        // comes from the parser.
        EXPECT_TRUE(ending.errors.starts_with("tov-devbackend: " + c.expected)) << ending.errors;
        // Exactly one line break, so the parser's own text must not spread the message over
        // several lines.
        EXPECT_EQ(std::count(ending.errors.begin(), ending.errors.end(), '\n'), 1) << ending.errors;
    }

    // No settings file is passed from here on, so the broken one left by the loop plays no part
    // and the database alone is at fault.
    WriteFile(database, "this is not a database, it only has the name of one");
    const auto notDatabase = AppTests::RunToEnd(TOV_DEVBACKEND_PATH, {"--db", database});
    EXPECT_EQ(notDatabase.status, 1);
    EXPECT_TRUE(notDatabase.errors.starts_with("tov-devbackend: " + database + ": ")) << notDatabase.errors;
}

TEST(DevBackendInitialize, ADatabaseOfAnotherSchemaVersionIsNotTouched) {
    TempFolder folder;
    const std::string database = folder.path() + "/backend.sqlite";
    { DevBackendProcess backend(database); }
    // The start above created the file with version 1. Raising user_version to 2 makes it look
    // like the file of another schema, though its tables are unchanged, so the refusal must rest
    // on that number.
    DatabaseFile(database).Execute("PRAGMA user_version = 2");
    const auto ending = AppTests::RunToEnd(TOV_DEVBACKEND_PATH, {"--db", database, "--port", "0"});
    EXPECT_EQ(ending.status, 1);
    EXPECT_EQ(ending.errors,
              "tov-devbackend: " + database + ": schema version 2, this program reads version 1\n");
}

} // namespace
} // namespace DevBackendTests
