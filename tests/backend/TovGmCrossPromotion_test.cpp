/*
 * Drives the cross-promotion module against a scripted local server, from the promotion in the
 * initialize answer through the video download and cache to the on-screen panel, the click report
 * and the store page. A test scripts its answers first, then Start constructs the client and
 * initializes it, and the ready counter tells when the promotion can be used. Panel tests build
 * the UI afterwards and step frames by hand, so what happens in which frame is decided by the
 * test. The cache folder, the server's request log and the ready subscription outlive a Restart,
 * so the multi-start tests take counts relative to an earlier value or reset them. The last two
 * tests need no server answer and check the parsing of store ids and the naming of video files.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/BackendTest.h"
#include "backend/CrossPromoCacheManager.h"
#include "backend/CrossPromotionElement.h"
#include "backend/TovGmCrossPromotion.h"
#include "platform/core/Application.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace StatStoreTests {
namespace {

using Tovane::GameMaster::CrossPromoCacheManager;
using Tovane::GameMaster::CrossPromotionData;
using Tovane::GameMaster::CrossPromotionElement;
using Tovane::GameMaster::CrossPromotionVideoElement;
using Tovane::GameMaster::TovGm;
using Tovane::GameMaster::TovGmCrossPromotion;
namespace fs = std::filesystem;

// Adds default answers, promotion builders and a wired panel to the backend fixture. Construction
// is left to Start, so a test can still replace an answer before the client sends its first
// request.
class TovGmCrossPromotionTest : public BackendTest {
protected:
    // These are defaults for the ordinary path. A test that scripts the same path again replaces
    // the answer, as the 404 and cut-body tests do.
    void SetUp() override {
        BackendTest::SetUp();
        server.Script("/videos/a.mp4", {.body = "video-a", .contentType = "video/mp4"});
        server.Script("/videos/b.mp4", {.body = "video-b", .contentType = "video/mp4"});
        server.Script("/impression", {.body = ""});
        server.Script("/adjust", {.body = ""});
        server.Script("/crossPromotion/click", {.body = ""});
        _ready =
            TovGmCrossPromotion::CrossPromotionIsReady.Add([this](const CrossPromotionData&) { ++ready; });
    }

    // Returns JSON text, so it can be embedded as a member of the initialize answer or parsed and
    // extended. The video, impression and adjust URLs point at the test server, which lets the
    // tests count those requests, while the store URL is only parsed for its id.
    std::string Promotion(const std::string& id, const std::string& video) const {
        return Engine::Json{{"id", id},
                            {"gameId", 7},
                            {"videoUrl", server.baseUrl() + video},
                            {"gameName", "Other Game"},
                            {"impressionUrl", server.baseUrl() + "/impression"},
                            {"storeUrl", "https://apps.example.com/app/id1234567?mt=8"},
                            {"adjustUrl", server.baseUrl() + "/adjust"}}
            .dump();
    }

    /// Answers the next-promotion request with this promotion.
    void ScriptNextPromotion(const std::string& id, const std::string& video) {
        // Here the promotion is the whole answer, not a member of one, so it has to carry its own
        // return code of 0 to be accepted.
        Engine::Json next = Engine::Json::parse(Promotion(id, video));
        next["ServerReturnCode"] = 0;
        server.Script("/crossPromotion/getPromotion", {.body = next.dump()});
    }

    /// A start whose initialize answer carries this promotion member; waits until it is ready.
    void Start(const std::string& promotion) {
        // The answer is scripted before the client exists, because Initialize sends its request
        // straight away. The wait ends at the client's initialization, which can come before the
        // video is cached, so tests that need the promotion also wait on the ready counter.
        server.Script("/tracker/initialize",
                      {.body = InitializeAnswer(42, "{}", "\"crossPromotion\": " + promotion)});
        Construct();
        TovGm::Initialize();
        // A fatal assertion in a helper returns from the helper alone; the calling test carries on
        // with its next statement.
        ASSERT_TRUE(WaitUntil([] { return TovGm::IsInitialized(); }));
    }

    // The event is static and the handler captures this fixture, so it must be removed before the
    // fixture goes away.
    void TearDown() override {
        TovGmCrossPromotion::CrossPromotionIsReady.Remove(_ready);
        BackendTest::TearDown();
    }

    // Binary mode keeps the bytes as they were downloaded. A file that cannot be opened reads as
    // an empty string, so a missing video shows up as a failed comparison.
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Ends with a slash, so a test appends the bare file name, as in CacheFolder() + "12.mp4".
    std::string CacheFolder() const { return Engine::Application::temporaryCachePath() + "/TovCrossPromo/"; }

    /// A UI child of parent with a rectangle at the canvas centre.
    static Engine::GameObject* Element(Engine::GameObject* parent, const std::string& name) {
        auto* object = Engine::GameObject::Create(name);
        object->transform()->SetParent(parent->transform(), false);
        object->AddComponent<Engine::RectTransform>()->sizeDelta = {400, 200};
        return object;
    }

    /// The promotion's panel on a canvas: a mask, and a container with the background, the video,
    /// the game's name and a play button wired to the panel.
    CrossPromotionElement& MakePanel() {
        // Call this after Start when the panel should find a ready promotion. The root is switched
        // on last, once the fields are filled in, and the panel has registered itself with the
        // module by the time this returns.
        auto* canvas = Engine::GameObject::Create("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        canvas->AddComponent<Engine::CanvasScaler>();
        auto* root = Element(canvas, "CrossPromotion");
        root->SetActive(false); // wired before it wakes, as a loaded prefab is
        auto* panel = root->AddComponent<CrossPromotionElement>();
        auto* mask = Element(root, "Mask");
        panel->_maskImage = mask->AddComponent<Engine::Image>();
        panel->_maskButton = mask->AddComponent<Engine::Button>();
        auto* container = Element(root, "Container");
        panel->_container = container;
        panel->_panelBackground = container->AddComponent<Engine::Image>();
        auto* video = Element(container, "Video");
        video->AddComponent<Engine::RawImage>();
        panel->_crossPromotionVideoElement = video->AddComponent<CrossPromotionVideoElement>();
        panel->_gameNameText = Element(container, "GameName")->AddComponent<Engine::Text>();
        auto* play = Element(container, "Play");
        play->AddComponent<Engine::Image>();
        auto* button = play->AddComponent<Engine::Button>();
        // The listener is bound by method name, so the compiler will not notice if the panel's
        // method is renamed; the tap would then no longer reach it.
        button->onClick.AddPersistentListener(panel, "RedirectToAppStorePage");
        panel->_playButtons = {button};
        root->SetActive(true);
        return *panel;
    }

    /// Taps the centre of the element through the input system and lets the two frames run.
    void Tap(Engine::GameObject* element) {
        // The position is read now and the tap is set for the next frame, so the element must
        // already have its final place on the canvas. Going through the input system also tests
        // the hit on the button, which calling the handler directly would skip.
        auto centre = element->GetComponent<Engine::RectTransform>()->screenRect().center();
        Engine::InputSystem::Instance()->script().Tap(Engine::ScriptTime::NextFrame(), centre);
        Step(2);
    }
    // Dereferences the client's module, so the client must have been constructed first.
    TovGmCrossPromotion& module() const { return *TovGm::CrossPromotion(); }

    // Counts ready events over the whole test. The subscription made in SetUp survives Restart, so
    // tests set this back to 0 before a new start whose event they want to count from one.
    int ready = 0;

private:
    Engine::Event<const CrossPromotionData&>::Handle _ready = 0;
};

TEST_F(TovGmCrossPromotionTest, ThePromotionsVideoIsDownloadedCachedAndKeptAcrossStarts) {
    Start(Promotion("12", "/videos/a.mp4"));
    ASSERT_TRUE(WaitUntil([&] { return ready == 1; }));
    EXPECT_TRUE(TovGmCrossPromotion::IsInitialized());
    EXPECT_EQ(module().CurrentCrossPromotion().CachedVideoLocalPath, CacheFolder() + "12.mp4");
    EXPECT_EQ(Read(CacheFolder() + "12.mp4"), "video-a");
    EXPECT_TRUE(
        Logged("[TovGmCrossPromotion] : Cached cross promotion with id 12 at " + CacheFolder() + "12.mp4"));

    Restart(); // the same video: ready at once, nothing downloaded
    // The server keeps its request log across the restart, so the check is that the number does
    // not grow, not that it is zero.
    std::size_t before = Received("/videos/a.mp4").size();
    ready = 0;
    Start(Promotion("12", "/videos/a.mp4"));
    ASSERT_TRUE(WaitUntil([&] { return ready == 1; }));
    EXPECT_EQ(Received("/videos/a.mp4").size(), before);
    EXPECT_EQ(module().CurrentCrossPromotion().CachedVideoLocalPath, CacheFolder() + "12.mp4");

    Restart(); // a new video for the same id: the old file goes to the recycle folder
    ready = 0;
    Start(Promotion("12", "/videos/b.mp4"));
    ASSERT_TRUE(WaitUntil([&] { return ready == 1; }));
    EXPECT_EQ(Read(CacheFolder() + "12.mp4"), "video-b");
    std::vector<std::string> recycled;
    // The files are compared by content, which leaves the names used inside the recycle folder
    // open.
    for (auto& entry : fs::directory_iterator(Engine::Application::temporaryCachePath() + "/Recycle"))
        recycled.push_back(Read(entry.path().string()));
    EXPECT_EQ(recycled, std::vector<std::string>{"video-a"});

    Restart(); // the recycle folder is emptied at the next start
    Start(Promotion("12", "/videos/b.mp4"));
    EXPECT_FALSE(fs::exists(Engine::Application::temporaryCachePath() + "/Recycle"));
}

TEST_F(TovGmCrossPromotionTest, AFailedDownloadStillMakesThePromotionReadyWithoutAVideo) {
    // Replaces the default answer from SetUp. The ready event must still fire, with an empty local
    // path telling the listener that there is no video to play.
    server.Script("/videos/a.mp4", {.status = 404});
    Start(Promotion("12", "/videos/a.mp4"));
    ASSERT_TRUE(WaitUntil([&] { return ready == 1; }));
    EXPECT_EQ(module().CurrentCrossPromotion().CachedVideoLocalPath, "");
    EXPECT_TRUE(Logged("[CrossPromoCacheManager] : Status: 404 - HTTP/1.1 404 Not Found"));
}

TEST_F(TovGmCrossPromotionTest, AVideoCutMidBodyNeverReplacesTheCachedCopyAndALaterAttemptSucceeds) {
    Start(Promotion("12", "/videos/a.mp4"));
    ASSERT_TRUE(WaitUntil([&] { return ready == 1; }));
    // The body is 32 * 1024 = 32768 bytes, long enough to be cut partway and easy to tell from the
    // cached "video-a".
    const std::string whole(32 * 1024, 'b');
    server.Script("/videos/b.mp4",
                  {.body = whole, .contentType = "video/mp4", .fault = TestSupport::HttpFault::CloseMidBody});
    Restart();
    ready = 0;
    Start(Promotion("12", "/videos/b.mp4"));
    ASSERT_TRUE(WaitUntil([&] { return ready == 1; }));
    EXPECT_EQ(Received("/videos/b.mp4").size(), 3u); // the first try and two retries
    // The status line arrived before the connection broke, so the log shows 200. A good status
    // alone therefore does not prove that the body is complete.
    EXPECT_TRUE(Logged("[CrossPromoCacheManager] : Status: 200 - "));
    // The path still leads to the old copy, and the recycle folder does not exist, which shows
    // that the cached file was not moved aside for a download that never completed.
    EXPECT_EQ(Read(CacheFolder() + "12.mp4"), "video-a");
    EXPECT_EQ(module().CurrentCrossPromotion().CachedVideoLocalPath, CacheFolder() + "12.mp4");
    EXPECT_FALSE(fs::exists(Engine::Application::temporaryCachePath() + "/Recycle"));

    // The same promotion again, the server mended: the new video is fetched now.
    server.Script("/videos/b.mp4", {.body = whole, .contentType = "video/mp4"});
    // The counter is not reset here, so this second promotion of the same start is awaited as
    // ready == 2.
    ScriptNextPromotion("12", "/videos/b.mp4");
    module().GetCrossPromotion("12");
    ASSERT_TRUE(WaitUntil([&] { return ready == 2; }));
    EXPECT_EQ(Read(CacheFolder() + "12.mp4"), whole);
    EXPECT_EQ(module().CurrentCrossPromotion().VideoUrl, server.baseUrl() + "/videos/b.mp4");
}

TEST_F(TovGmCrossPromotionTest, AnIncompletePromotionIsRefusedAndTheModuleStaysWaiting) {
    // The id and a video URL are present, but other members such as the game name and store URL
    // are not.
    Start(R"({"id": "12", "videoUrl": "x"})");
    // No event marks a refusal, so the test gives the module a second of its clock and then checks
    // that nothing became ready.
    Run(1);
    EXPECT_TRUE(Logged(
        "[TovGmCrossPromotion] : Downloaded Cross Promotion Info doesn't contain all necessary info..."));
    EXPECT_FALSE(TovGmCrossPromotion::IsInitialized());
    EXPECT_EQ(ready, 0);
}

// Follows the list of shown ids through four requests: the explicit one with an empty list, then
// one for each of the three notifications. Reporting 15 twice must leave the list at "12,15", not
// "12,15,15".
TEST_F(TovGmCrossPromotionTest, ShownPromotionsAreSentWhenAskingForTheNextOne) {
    Start(Promotion("12", "/videos/a.mp4"));
    ASSERT_TRUE(WaitUntil([&] { return ready == 1; }));
    ScriptNextPromotion("15", "/videos/b.mp4");
    module().GetCrossPromotion("");
    ASSERT_TRUE(WaitUntil([&] { return ready == 2; }));
    CrossPromotionData fifteen = module().CurrentCrossPromotion();
    EXPECT_EQ(fifteen.Id, "15");
    // The id is all that the list of shown promotions needs, so the other members stay at their
    // defaults.
    module().NotifyPromotionShown(CrossPromotionData{.Id = "12"});
    module().NotifyPromotionShown(fifteen);
    module().NotifyPromotionShown(fifteen);
    ASSERT_TRUE(WaitUntil([&] { return Received("/crossPromotion/getPromotion").size() == 4; }));
    auto asked = Received("/crossPromotion/getPromotion");
    // Nothing has been shown yet, so shownPromotions is sent empty while lastPromotionId is left
    // out altogether.
    EXPECT_EQ(asked[0].form,
              (Form{{"playerId", "42"}, {"gameId", "14"}, {"shownPromotions", ""}, {"platform", "0"}}));
    const Form last{{"playerId", "42"},
                    {"gameId", "14"},
                    {"shownPromotions", "12,15"},
                    {"platform", "0"},
                    {"lastPromotionId", "15"}};
    // The last two were sent together and may arrive in either order.
    EXPECT_EQ(std::count_if(asked.begin(), asked.end(), [&](auto& request) { return request.form == last; }),
              2);
}

TEST_F(TovGmCrossPromotionTest, AFailedNextPromotionKeepsTheCurrentOne) {
    Start(Promotion("12", "/videos/a.mp4"));
    ASSERT_TRUE(WaitUntil([&] { return ready == 1; }));
    // Two kinds of failure: an HTTP error, and a 200 answer whose body is not valid JSON.
    for (auto answer :
         {TestSupport::HttpAnswer{.status = 500, .body = "oops"}, TestSupport::HttpAnswer{.body = "{"}}) {
        server.Script("/crossPromotion/getPromotion", answer);
        std::size_t before = Received("/crossPromotion/getPromotion").size();
        module().GetCrossPromotion("12");
        // Arrival at the server does not mean that the client has handled the answer. The test
        // then waits for the requests to finish and runs one more step before it reads the log and
        // the current promotion.
        ASSERT_TRUE(WaitUntil([&] { return Received("/crossPromotion/getPromotion").size() == before + 1; }));
        ASSERT_TRUE(WaitForRequests());
        Step(1);
    }
    EXPECT_TRUE(
        Logged("[TovGmCrossPromotion] : GetCrossPromotion FAILED! responseCode: 500 errorCode: oops"));
    EXPECT_TRUE(Logged("Response CAN NOT be parsed: {"));
    EXPECT_EQ(module().CurrentCrossPromotion().Id, "12");
}

TEST_F(TovGmCrossPromotionTest, AClickIsReportedWithEncodedValuesAndOpensTheStorePage) {
    // The id holds spaces and an ampersand on purpose. They must be percent-encoded in the click
    // URL, and they are dropped from the cached file name, which becomes 12co.mp4.
    Start(Promotion("12 & co", "/videos/a.mp4"));
    ASSERT_TRUE(WaitUntil([&] { return ready == 1; }));
    std::vector<bool> redirects;
    auto handle =
        TovGmCrossPromotion::AppRedirectEvent.Add([&](bool arrived) { redirects.push_back(arrived); });
    module().RedirectToAppPage(module().CurrentCrossPromotion());
    TovGmCrossPromotion::AppRedirectEvent.Remove(handle);
    // Both calls, false and then true, happen inside RedirectToAppPage, since the handler is
    // removed right after it returns.
    EXPECT_EQ(redirects, (std::vector<bool>{false, true}));
    EXPECT_EQ(host->openedStorePages, std::vector<std::string>{"1234567"});
    ASSERT_TRUE(WaitUntil(
        [&] { return Received("/crossPromotion/click").size() == 1 && Received("/adjust").size() == 1; }));
    ASSERT_TRUE(WaitForRequests());
    Step(1);
    // A raw ampersand would end the promotionId value early and start a new parameter, so it has
    // to arrive as %26 and the spaces as %20.
    EXPECT_EQ(Received("/crossPromotion/click")[0].target,
              "/crossPromotion/click?playerId=42&gameId=14&promotionId=12%20%26%20co&platform=0");
    EXPECT_TRUE(Logged("[TovGmCrossPromotion] : Tov Ad Click Request Succeeded"));
    EXPECT_TRUE(Logged("[TovGmCrossPromotion] : Adjust Track Request Succeeded"));
    EXPECT_TRUE(Logged("TIME PASSED BEFORE OPENING STORE PAGE: 0:"));
    EXPECT_EQ(module().CurrentCrossPromotion().CachedVideoLocalPath, CacheFolder() + "12co.mp4");
}

TEST_F(TovGmCrossPromotionTest, ThePanelShowsTheReadyPromotionAndATapOnPlayReportsTheClickAndOpensTheStore) {
    std::vector<bool> visibility;
    // The handler writes to a local vector, so it is removed at the end of the test, before the
    // vector goes out of scope.
    auto handle = TovGmCrossPromotion::CrossPromotionVisibilityChanged.Add(
        [&](bool shown) { visibility.push_back(shown); });
    Start(Promotion("12", "/videos/a.mp4"));
    ASSERT_TRUE(WaitUntil([&] { return ready == 1; }));
    CrossPromotionElement& panel = MakePanel();
    // Registration happens while the panel is being built and switched on, before any frame has
    // run; the display itself needs the steps that follow.
    EXPECT_EQ(module().Element(), &panel);
    Step(2);
    EXPECT_TRUE(panel.PanelActive());
    EXPECT_TRUE(TovGmCrossPromotion::IsCrossPromotionVisible());
    EXPECT_EQ(visibility, std::vector<bool>{true});
    EXPECT_EQ(panel._gameNameText->text(), "Other Game");
    Engine::RawImage* feed = panel._crossPromotionVideoElement->Feed();
    EXPECT_TRUE(feed->enabled());
    EXPECT_EQ(feed->texture.get(), Engine::Texture2D::white()); // no frame source: a plain picture
    EXPECT_TRUE(Logged("[CrossPromotionElement] : Display cross promotion"));
    // Shown: the impression is tracked and the next promotion asked for.
    ASSERT_TRUE(WaitUntil([&] {
        return Received("/impression").size() == 1 && Received("/crossPromotion/getPromotion").size() == 1;
    }));
    EXPECT_EQ(Received("/crossPromotion/getPromotion")[0].form, (Form{{"playerId", "42"},
                                                                      {"gameId", "14"},
                                                                      {"shownPromotions", "12"},
                                                                      {"platform", "0"},
                                                                      {"lastPromotionId", "12"}}));

    Tap(panel._playButtons[0]->gameObject());
    EXPECT_EQ(host->openedStorePages, std::vector<std::string>{"1234567"});
    ASSERT_TRUE(WaitUntil([&] { return Received("/crossPromotion/click").size() == 1; }));
    EXPECT_EQ(Received("/crossPromotion/click")[0].target,
              "/crossPromotion/click?playerId=42&gameId=14&promotionId=12&platform=0");
    EXPECT_TRUE(panel._playButtons[0]->interactable); // given back once the store has the redirect
    TovGmCrossPromotion::CrossPromotionVisibilityChanged.Remove(handle);
}

TEST_F(TovGmCrossPromotionTest, APromotionThatArrivesWhileThePanelIsOnScreenWaitsUntilItIsHidden) {
    Start(Promotion("12", "/videos/a.mp4"));
    ASSERT_TRUE(WaitUntil([&] { return ready == 1; }));
    // Scripted before the panel exists, because showing 12 immediately asks for the next
    // promotion.
    ScriptNextPromotion("15", "/videos/b.mp4");
    CrossPromotionElement& panel = MakePanel();
    Step(2);
    ASSERT_TRUE(WaitUntil([&] { return ready == 2; })); // asked for when 12 was shown
    // Extra frames in which the panel could wrongly swap to 15 while 12 is still on screen.
    Step(5);
    EXPECT_EQ(panel.CurrentPromotion().Id, "12");
    EXPECT_TRUE(panel.PanelActive());

    // The container is hidden while the root stays active, so the panel keeps running and can
    // notice that 12 is gone.
    panel._container->SetActive(false); // hidden by its surroundings
    Step(3);
    EXPECT_TRUE(Logged("[CrossPromotionElement] : Cross Promotion data is ready, begin prepare"));
    EXPECT_EQ(panel.CurrentPromotion().Id, "15");
    EXPECT_TRUE(panel.PanelActive()); // the element itself is on screen, so 15 is displayed
    EXPECT_EQ(panel._gameNameText->text(), "Other Game");
}

TEST_F(TovGmCrossPromotionTest, StoreIdsAreParsedAndCheckedForShape) {
    // Parsing needs the constructed module and its host but no server answer, so Initialize is not
    // called.
    Construct();
    struct Case {
        int platform;
        const char* url;
        std::optional<std::string> id;
    };
    // Platform 2 takes the id parameter, and a further parameter makes the result empty. Platform
    // 0 takes the digits after "/id": a query or a trailing letter is dropped, so id42d gives 42,
    // while the semicolon in id12;rm refuses the whole URL.
    const std::vector<Case> cases = {
        {2, "https://play.example.com/store/apps/details?id=com.maker.game", "com.maker.game"},
        {2, "https://play.example.com/details?id=com.maker.game&x=1", std::nullopt},
        {0, "https://apps.example.com/app/id1234567", "1234567"},
        {0, "https://apps.example.com/app/id1234567?mt=8", "1234567"},
        {0, "https://apps.example.com/app/name/id42d", "42"},
        {0, "https://apps.example.com/app/id12;rm", std::nullopt},
        {0, "no store here", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // One module serves all the cases, so it has to read the platform from the host at each
        // call and not keep the value from construction.
        host->platformId = c.platform;
        EXPECT_EQ(module().ParseIdFromStoreUrl(c.url), c.id);
    }
}

TEST(CrossPromoCacheManager, VideoFileNamesAreReducedToSafeNames) {
    struct Case {
        const char* id;
        const char* url;
        const char* name;
    };
    // Dots and slashes vanish from the id, and an id with nothing left, such as "..", gives an
    // empty name without even the extension. The extension comes from the last path segment before
    // the query, so "?sig=a/b.sh" has no effect, and one that is too long is left out.
    const std::vector<Case> cases = {
        {"12", "http://h/v/promo.mp4", "12.mp4"},
        {"../../etc/passwd", "http://h/v.mp4", "etcpasswd.mp4"},
        {"12", "http://h/v/promo.mp4?sig=a/b.sh", "12.mp4"},
        {"12", "http://h/v/promo", "12"},
        {"12", "http://h/v/promo.m/p4", "12"},
        {"12", "http://h/v/promo.toolongext", "12"},
        {"..", "http://h/v.mp4", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CrossPromoCacheManager::VideoFileName(c.id, c.url), c.name) << c.id << " " << c.url;
    // The id is cut to 64 characters and the extension is added after the cut, so 300 letters give
    // a name of 68 characters.
    EXPECT_EQ(CrossPromoCacheManager::VideoFileName(std::string(300, 'a'), "x.mp4"),
              std::string(64, 'a') + ".mp4");
}

} // namespace
} // namespace StatStoreTests
