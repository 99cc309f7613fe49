/*
 * Runs the cross-promotion paths of the backend over HTTP and then reads its SQLite file to see
 * what was stored. The fixture fills a temporary folder with two copies of one video and a
 * settings file naming them, and starts the backend on that folder. The tests follow the route of
 * the game: ask for a promotion, take the links out of the answer, and request those links from
 * the same server. A last test outside the fixture covers a settings file that has no promotions.
 */
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "DevBackendProcess.h"
#include "app/TempFolder.h"
#include "platform/json/Json.h"

namespace DevBackendTests {
namespace {

const std::string VideoFile = std::string(TOV_DEVBACKEND_DIR) + "/promo.mp4";

// Binary mode keeps the bytes as they are on platforms that translate line ends in text mode, so
// the result can be compared with a downloaded body.
std::string FileBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Uses EXPECT and not ASSERT because ASSERT macros can stand only in functions returning void.
// Without a response the test is marked as failed and the caller gets the default-constructed
// value.
Engine::Json Body(const httplib::Result& result) {
    Engine::Json body;
    EXPECT_TRUE(result);
    if (result) {
        EXPECT_TRUE(Engine::TryParseJson(result->body, body)) << result->body;
    }
    return body;
}

// The path part of one of the promotion's links, which point at the server itself.
std::string Target(const DevBackendProcess& backend, const Engine::Json& url) {
    // The port is part of the expected prefix, so a link built from a wrong base address fails
    // here. Cutting the prefix off leaves path and query, for example
    // /crossPromotion/impression?promotionId=12.
    const std::string base = "http://127.0.0.1:" + std::to_string(backend.port());
    const std::string text = url.get<std::string>();
    EXPECT_TRUE(text.starts_with(base)) << text;
    return text.substr(base.size());
}

class DevBackendPromotion : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::copy_file(VideoFile, _folder.path() + "/first.mp4");
        std::filesystem::copy_file(VideoFile, _folder.path() + "/second.mp4");
        // The stream is a temporary, closed and flushed at the end of this statement. The settings
        // are therefore complete on disk before the backend below is given their path.
        std::ofstream(_folder.path() + "/settings.json")
            << R"({"settings": {}, "gameSettings": {}, "promotions": [
            {"id": "12", "gameId": "3", "gameName": "Blocks", "storeUrl": "https://example.com/app/id1234567",
             "video": "first.mp4"},
            {"id": "15", "gameId": "4", "gameName": "Rings", "storeUrl": "https://example.com/app/id7654321",
             "video": "second.mp4"}]})";
        _backend.emplace(_database,
                         std::vector<std::string>{"--settings", _folder.path() + "/settings.json"});
    }

    Engine::Json GetPromotion(const std::string& shown, const std::string& last) {
        std::string form = "playerId=1&gameId=1&shownPromotions=" + shown + "&platform=2";
        // An empty id leaves the field out altogether, as on a first request. The server treats
        // the missing optional field as an empty id.
        if (!last.empty()) form += "&lastPromotionId=" + last;
        const httplib::Result result = _backend->Post("/crossPromotion/getPromotion", form);
        EXPECT_EQ(result->status, 200);
        return Body(result);
    }

    AppTests::TempFolder _folder;
    // Built from the folder above, so it must stay declared after it: members are initialised in
    // order of declaration. The backend comes last and is thus destroyed first, while the folder
    // still exists.
    std::string _database = _folder.path() + "/backend.sqlite";
    std::optional<DevBackendProcess> _backend;
};

TEST_F(DevBackendPromotion, TheNextPromotionIsTheFirstNotShownThenTheOneAfterTheLast) {
    struct Case {
        std::string shown, last, expectedId;
    };
    // The settings list 12 and then 15. With nothing shown the first is due, and with 12 shown the
    // next is 15. %2C is an encoded comma: once both are shown the last id decides, so 15 wraps
    // round to 12 and 12 leads on to 15, whatever the order of the shown list.
    const std::vector<Case> cases{
        {"", "", "12"},
        {"12", "12", "15"},
        {"12%2C15", "15", "12"},
        {"15%2C12", "12", "15"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetPromotion(c.shown, c.last)["id"], c.expectedId) << c.shown << " / " << c.last;

    const Engine::Json promotion = GetPromotion("", "");
    EXPECT_EQ(promotion["ServerReturnCode"], 0);
    // Compares the keys as a sequence, so their order in the answer is checked too: the result
    // code first, then the promotion's seven keys.
    std::vector<std::string> keys;
    for (const auto& [key, value] : promotion.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"ServerReturnCode", "id", "gameId", "videoUrl", "gameName",
                                              "impressionUrl", "storeUrl", "adjustUrl"}));
    EXPECT_EQ(promotion["gameName"], "Blocks");
    EXPECT_EQ(promotion["storeUrl"], "https://example.com/app/id1234567");
    // Index 1 is the second request of the table above, the one that sent 12 as both shown and
    // last. It shows the fields stored in the order they were sent.
    EXPECT_EQ(
        DatabaseFile(_database).Requests("/crossPromotion/getPromotion")[1].fields,
        R"([["playerId","1"],["gameId","1"],["shownPromotions","12"],["platform","2"],["lastPromotionId","12"]])");
}

TEST_F(DevBackendPromotion, TheVideoDownloadsWholeAndOnlyNamedVideosAreServed) {
    // With 12 already shown the answer is promotion 15, so the download is second.mp4, a copy of
    // VideoFile.
    const Engine::Json promotion = GetPromotion("12", "12");
    const httplib::Result video = _backend->Get(Target(*_backend, promotion["videoUrl"]));
    ASSERT_TRUE(video);
    EXPECT_EQ(video->status, 200);
    EXPECT_EQ(video->get_header_value("Content-Type"), "video/mp4");
    EXPECT_EQ(video->body, FileBytes(VideoFile));

    // settings.json and backend.sqlite really lie in the folder beside the videos. Their 404
    // therefore shows that being in that folder is not enough to be served.
    for (const std::string target :
         {"/crossPromotion/videos/settings.json", "/crossPromotion/videos/..%2Fsettings.json",
          "/crossPromotion/videos/backend.sqlite"}) {
        const httplib::Result refused = _backend->Get(target);
        ASSERT_TRUE(refused) << target;
        EXPECT_EQ(refused->status, 404) << target;
    }
}

TEST_F(DevBackendPromotion, TheClickImpressionAndAttributionClickAreKept) {
    const Engine::Json promotion = GetPromotion("", "");
    const httplib::Result click =
        _backend->Get("/crossPromotion/click?playerId=8&gameId=1&promotionId=12&platform=2");
    ASSERT_TRUE(click);
    EXPECT_EQ(click->status, 200);
    EXPECT_EQ(Body(click)["ServerReturnCode"], 0);
    const std::vector<StoredRequest> clicks = DatabaseFile(_database).Requests("/crossPromotion/click");
    ASSERT_EQ(clicks.size(), 1u);
    // The player id is stored on its own as well as among the fields, and both are checked.
    EXPECT_EQ(clicks[0].playerId, 8);
    EXPECT_EQ(clicks[0].fields, R"([["playerId","8"],["gameId","1"],["promotionId","12"],["platform","2"]])");

    // Follows the links just as the answer gave them. They carry no playerId, so promotionId is
    // the one field stored for either.
    for (const char* key : {"impressionUrl", "adjustUrl"}) {
        const httplib::Result followed = _backend->Get(Target(*_backend, promotion[key]));
        ASSERT_TRUE(followed) << key;
        EXPECT_EQ(followed->status, 200) << key;
    }
    EXPECT_EQ(DatabaseFile(_database).Requests("/crossPromotion/impression").at(0).fields,
              R"([["promotionId","12"]])");
    EXPECT_EQ(DatabaseFile(_database).Requests("/crossPromotion/attributionClick").at(0).fields,
              R"([["promotionId","12"]])");
}

// Not a fixture test, since the fixture's settings contain promotions. Having none is a normal
// answer with HTTP status 200; the result code 2 in the body tells it from a success.
TEST(DevBackendPromotionNone, WithoutPromotionsTheAnswerSaysSoWithItsOwnCode) {
    AppTests::TempFolder folder;
    std::ofstream(folder.path() + "/settings.json") << R"({"settings": {}, "gameSettings": {}})";
    DevBackendProcess backend(folder.path() + "/backend.sqlite",
                              {"--settings", folder.path() + "/settings.json"});
    const httplib::Result result =
        backend.Post("/crossPromotion/getPromotion", "playerId=1&gameId=1&shownPromotions=&platform=0");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->body, R"({"ServerReturnCode":2,"message":"no promotion to show"})");
}

} // namespace
} // namespace DevBackendTests
