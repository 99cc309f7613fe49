/*
 * Runs the download manager against a local HTTP server whose answers are scripted per path, and
 * checks queueing, retries, content types and the version cache. The server answers in real time
 * while the manager advances with engine frames, so tests step frames until a condition holds
 * instead of counting them. Finished downloads are collected as pairs of request and file, where a
 * null file means that the request ended without a usable result. Answers have to be scripted
 * before the download that needs them, and the reachability override decides whether queued
 * downloads start.
 */
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include "platform/core/GameObject.h"
#include "platform/net/Reachability.h"
#include "runtime/download/DownloadCache.h"
#include "runtime/download/TovDownloadManager.h"
#include "runtime/logging/TovLog.h"
#include "support/EngineTest.h"
#include "support/TestHttpServer.h"

namespace {

using namespace Tovane::Download;
using TestSupport::HttpAnswer;
using TestSupport::HttpFault;

/// A 3 x 2 PNG image.
std::string PngImage() {
    // Four bytes for each pixel make 3 * 2 * 4 = 24, and a row is 3 * 4 = 12 bytes, the stride
    // passed below.
    std::vector<std::uint8_t> pixels(3 * 2 * 4, 200);
    std::string png;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            // Appends, so it does not matter in how many pieces the encoder delivers the image.
            static_cast<std::string*>(context)->append(static_cast<const char*>(data), size);
        },
        &png, 3, 2, 4, pixels.data(), 3 * 4);
    return png;
}

class TovDownloadManagerTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Tovane::Logging::TovLog::IsDebugModeOn = true;
        // Fixes the reachability so that the outcome does not depend on the network of the machine
        // running the tests.
        Engine::Reachability::SetOverride(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        // A failed assertion leaves SetUp at once and the test body is then skipped, so no test
        // runs with a null manager.
        ASSERT_TRUE(server.Start());
        manager = Engine::GameObject::Create("Downloads")->AddComponent<TovDownloadManager>();
        manager->Log.DebugLevel = Tovane::Logging::DebugLevels::Debug;
        manager->DownloadCompleted.Add(
            [this](const DownloadRequestPtr& request, const DownloadedFilePtr& file) {
                completed.emplace_back(request, file);
            });
        manager->ConnectionLost.Add([this] { ++connectionLost; });
    }

    void TearDown() override {
        // Stopping the server first also ends answers that are still being delayed, so nothing is
        // left waiting on it.
        server.Stop();
        Tovane::Logging::TovLog::IsDebugModeOn = false;
        EngineTest::TearDown();
    }

    // With the defaults the request is not kept in the download cache, which takes version 0 as
    // unversioned, and its size of -1 counts as unknown.
    DownloadRequestPtr Request(const std::string& path, int version = 0, int fileSize = -1) const {
        return std::make_shared<TovDownloadRequest>(server.baseUrl() + path, version, fileSize);
    }

    /// Steps frames on the manual clock until the predicate holds; false after 10 real seconds.
    bool StepUntil(const std::function<bool()>& done) {
        // The deadline uses the real clock because the engine's time moves only by the frames
        // stepped here. The short sleep gives the server time to answer between frames.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            StepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    bool Logged(const std::string& text) const { return console.Contains(text); }

    TestSupport::TestHttpServer server;
    TovDownloadManager* manager = nullptr;
    TovDownloadManager::DownloadedFiles completed;
    int connectionLost = 0;
};

TEST_F(TovDownloadManagerTest, ABatchDownloadsOneFileAtATimeInOrderAndTypesEachByItsContent) {
    // The first answer is slow: were files fetched side by side, the others would arrive first.
    server.Script("/a.json",
                  {.body = R"({"a": 1})", .contentType = "application/json; charset=utf-8", .delay = 0.2});
    server.Script("/b.png", {.body = PngImage(), .contentType = "image/png"});
    server.Script("/c.mp4", {.body = "video", .contentType = "video/mp4"});
    const std::vector<DownloadRequestPtr> batch{Request("/a.json"), Request("/b.png"), Request("/c.mp4")};
    TovDownloadManager::DownloadedFiles all;
    bool responded = false;
    manager->AllDownloadsAreCompleted.Add([&](const TovDownloadManager::DownloadedFiles& files) {
        all = files;
        responded = true;
    });

    ASSERT_TRUE(manager->DownloadFiles(batch));
    // The lock covers the whole manager, so the second batch is refused although its file is
    // requested separately.
    EXPECT_FALSE(manager->DownloadFiles({Request("/c.mp4")}));
    EXPECT_TRUE(Logged("[TovDownloadManager] [DownloadFiles]: Download system is LOCKED!"));
    ASSERT_TRUE(StepUntil([&] { return server.requestCount() == 1; }));
    // Keeps stepping for 100 milliseconds, well inside the 200 that the first answer is delayed. A
    // manager fetching side by side would send its second request in that time.
    auto moment = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
    EXPECT_TRUE(StepUntil([&] { return std::chrono::steady_clock::now() > moment; }));
    EXPECT_EQ(server.requestCount(), 1u); // the others wait for the first answer
    ASSERT_TRUE(StepUntil([&] { return responded; }));

    std::vector<std::string> arrived;
    for (auto& request : server.requests())
        arrived.push_back(request.path);
    EXPECT_EQ(arrived, (std::vector<std::string>{"/a.json", "/b.png", "/c.mp4"}));
    ASSERT_EQ(all.size(), 3u);
    // The very same request objects come back in batch order, so a caller can match results by
    // pointer.
    for (std::size_t i = 0; i < all.size(); ++i)
        EXPECT_EQ(all[i].first, batch[i]);
    // A cast to a reference throws on the wrong type, so these casts also check which class each
    // content type led to.
    EXPECT_EQ(dynamic_cast<TovDownloadedText&>(*all[0].second).Text, R"({"a": 1})");
    auto& image = dynamic_cast<TovDownloadedTexture2D&>(*all[1].second);
    EXPECT_EQ(image.FileType, FileTypes::Texture2D);
    EXPECT_EQ(image.Texture2D->width(), 3);
    EXPECT_EQ(image.Texture2D->height(), 2);
    auto& video = dynamic_cast<TovDownloadedBytes&>(*all[2].second);
    EXPECT_EQ(std::string(video.Bytes.begin(), video.Bytes.end()), "video");
    EXPECT_TRUE(Logged("[TovDownloadManager] : Response is sent. Downloaded File Count: 3"));
    EXPECT_FLOAT_EQ(batch[2]->CurrentProgress(), 1.0f);

    // Unlocked again: the next batch is taken.
    EXPECT_TRUE(manager->DownloadFiles({}));
    // An empty batch is accepted and reported as having nothing to do.
    EXPECT_TRUE(Logged("All files are already downloaded. No need to download anything."));
}

TEST_F(TovDownloadManagerTest, AnswersOfNoKnownTypeCompleteWithoutAFile) {
    struct Case {
        const char* path;
        HttpAnswer answer;
        const char* logged;
    };
    // Three ways to end without a file: a type that is not handled, no type at all, and a body
    // that does not match its declared type.
    const std::vector<Case> cases = {
        {"/plain", {.body = "text", .contentType = "text/plain"}, "UNKNOWN_FILE_TYPE"},
        {"/untyped", {.body = "text", .contentType = ""}, "UNKNOWN_FILE_TYPE"},
        {"/broken.png", {.body = "not a png", .contentType = "image/png"}, "The PNG image cannot be read: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        server.Script(c.path, c.answer);
        completed.clear();
        manager->DownloadFile(Request(c.path));
        ASSERT_TRUE(StepUntil([&] { return completed.size() == 1; }));
        // The request still completes, so a caller waiting for it is not left hanging; the null
        // file carries the failure.
        EXPECT_EQ(completed[0].second, nullptr);
        EXPECT_TRUE(Logged(std::string("[TovDownloadManager] : ") + c.logged));
    }
    // The server did answer, so none of these counts as a lost connection.
    EXPECT_EQ(connectionLost, 0);
}

TEST_F(TovDownloadManagerTest, ADownloadCutMidBodyIsRetriedThenGivenUpLeavingNothingThatReadsAsComplete) {
    server.Script(
        "/v.mp4",
        {.body = std::string(64 * 1024, 'v'), .contentType = "video/mp4", .fault = HttpFault::CloseMidBody});
    auto request = Request("/v.mp4", 1);
    manager->DownloadFile(request);
    ASSERT_TRUE(StepUntil([&] { return completed.size() == 1; }));
    EXPECT_EQ(server.requestCount(), 3u); // MaxTryCount 2: tried three times
    EXPECT_EQ(completed[0], std::make_pair(request, DownloadedFilePtr()));
    // Raised once for the request that was given up, not once for each of its three tries.
    EXPECT_EQ(connectionLost, 1);
    EXPECT_TRUE(Logged("[TovDownloadManager] : Error while downloading: " + request->Uri));
    EXPECT_NE(request->LastError, "");
    // Part of the body had arrived before the cut. Nothing of it may be found under version 1, or
    // a later download would be answered with a truncated file.
    EXPECT_FALSE(DownloadCache::Load(request->Uri, 1));
    EXPECT_FALSE(manager->AlreadyDownloaded(*request));

    // The server mends: the next attempt succeeds and is kept whole.
    server.Script("/v.mp4", {.body = std::string(64 * 1024, 'v'), .contentType = "video/mp4"});
    // The same request object can be queued again after it was given up.
    manager->DownloadFile(request);
    ASSERT_TRUE(StepUntil([&] { return completed.size() == 2; }));
    ASSERT_NE(completed[1].second, nullptr);
    EXPECT_EQ(dynamic_cast<TovDownloadedBytes&>(*completed[1].second).Bytes.size(), 64u * 1024);
    EXPECT_EQ(DownloadCache::Load(request->Uri, 1)->body, std::string(64 * 1024, 'v'));
}

TEST_F(TovDownloadManagerTest, AFailedTryIsRetriedAndTheRetryCanSucceed) {
    server.Script("/a.json", {.status = 503, .body = "busy"});
    auto request = Request("/a.json");
    manager->DownloadFile(request);
    // The script changes only after the first request has arrived, so that the first try meets the
    // 503 and the second the new answer.
    ASSERT_TRUE(StepUntil([&] { return server.requestCount() >= 1; }));
    server.Script("/a.json", {.body = "{}", .contentType = "application/json"});
    ASSERT_TRUE(StepUntil([&] { return completed.size() == 1; }));
    EXPECT_EQ(server.requestCount(), 2u);
    EXPECT_NE(completed[0].second, nullptr);
    // The response code is that of the latest try and no longer the 503 of the first.
    EXPECT_EQ(request->LastResponseCode, 200);
    EXPECT_EQ(connectionLost, 0);
}

TEST_F(TovDownloadManagerTest, AVersionedFileIsAnsweredFromTheDownloadCacheUntilTheVersionChanges) {
    server.Script("/a.json", {.body = R"({"v": 1})", .contentType = "application/json"});
    // The count is a running total over all the steps, so a number that does not grow means that
    // the cache answered.
    struct Step {
        int version;
        std::size_t requestsAfter;
    };
    // Version 0 is never kept; version 1 is fetched once; version 2 is fetched anew.
    const std::vector<Step> steps = {{0, 1}, {0, 2}, {1, 3}, {1, 3}, {2, 4}, {1, 4}};
    // The last step goes back to version 1 with the total still at 4: fetching version 2 did not
    // push version 1 out of the cache.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.version);
        completed.clear();
        auto request = Request("/a.json", step.version);
        manager->DownloadFile(request);
        ASSERT_TRUE(StepUntil([&] { return completed.size() == 1; }));
        EXPECT_EQ(server.requestCount(), step.requestsAfter);
        ASSERT_NE(completed[0].second, nullptr);
        EXPECT_EQ(dynamic_cast<TovDownloadedText&>(*completed[0].second).Text, R"({"v": 1})");
        // Unversioned downloads are not reported as downloaded even straight after they succeed.
        EXPECT_EQ(manager->AlreadyDownloaded(*request), step.version > 0);
    }
}

TEST_F(TovDownloadManagerTest, AStalledDownloadTimesOut) {
    // The server stays silent far longer than the test runs (the delay ends when it stops).
    server.Script("/slow", {.body = "{}", .contentType = "application/json", .delay = 60});
    manager->TimeoutDuration = 1;
    // The number counts tries after the first, so 0 allows exactly one.
    manager->MaxTryCount = 0;
    manager->DownloadFile(Request("/slow"));
    ASSERT_TRUE(StepUntil([&] { return completed.size() == 1; }));
    EXPECT_TRUE(Logged("[TovDownloadManager] : TimeOut"));
    EXPECT_EQ(completed[0].second, nullptr);
    EXPECT_EQ(connectionLost, 1);
}

TEST_F(TovDownloadManagerTest, OfflineDownloadsWaitInTheQueueAndSizesAddUp) {
    // Set before anything is queued, so that no download can start early.
    Engine::Reachability::SetOverride(Engine::NetworkReachability::NotReachable);
    server.Script("/a.json", {.body = "{}", .contentType = "application/json"});
    server.Script("/c.mp4", {.body = "video", .contentType = "video/mp4"});
    server.Script("/d.mp4", {.body = "video", .contentType = "video/mp4"});
    std::vector<DownloadRequestPtr> batch{Request("/a.json", 0, 100), Request("/c.mp4", 0, 300)};
    bool responded = false;
    manager->AllDownloadsAreCompleted.Add([&](const auto&) { responded = true; });
    ASSERT_TRUE(manager->DownloadFiles(batch));
    // The file is already queued through the batch, so this call only logs and adds no second
    // entry.
    manager->DownloadFile(batch[0]);
    EXPECT_TRUE(Logged("[TovDownloadManager] [DownloadFile]: File is already in queue: /a.json"));
    RunFor(3);
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_TRUE(Logged("[TovDownloadManager] [DownloadAndCache]: Internet is NOT reachable!"));
    // Nothing has been fetched, so both declared sizes count: 100 + 300 = 400.
    EXPECT_EQ(manager->GetTotalDownloadSize(), 400);
    EXPECT_FLOAT_EQ(manager->GetTotalDownloadProgress(), 0.0f);
    // This request declares no size, and one unknown size makes the total and the progress
    // unknown, both given as -1.
    manager->DownloadFile(Request("/d.mp4"));
    EXPECT_EQ(manager->GetTotalDownloadSize(), -1);
    EXPECT_FLOAT_EQ(manager->GetTotalDownloadProgress(), -1.0f);

    Engine::Reachability::SetOverride(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    ASSERT_TRUE(StepUntil([&] { return responded; }));
    // Three requests and not four, since the repeated /a.json was not queued. The batch's response
    // comes only after /d.mp4, added later on its own, has been requested too.
    EXPECT_EQ(server.requestCount(), 3u);
    // The unknown size of /d.mp4 carries over to the downloaded size, while the total for the
    // emptied queue is back at 0.
    EXPECT_EQ(manager->GetDownloadedFileSize(), -1);
    EXPECT_EQ(manager->GetTotalDownloadSize(), 0);
}

} // namespace
