/*
 * Exercises the file cache on the real disk, below the test's own temporary folder. Files are
 * written, moved, listed and deleted by folder name and relative path, and the results are read
 * back with plain streams so that the cache does not vouch for itself. The console is checked
 * along with the files, because some failures must be logged and others pass in silence.
 */
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Application.h"
#include "runtime/download/TovCache.h"
#include "runtime/logging/TovLog.h"
#include "support/EngineTest.h"

namespace {

using Tovane::Download::TovCache;
namespace fs = std::filesystem;

class TovCacheTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Tovane::Logging::TovLog::IsDebugModeOn = true;
        root = Engine::Application::temporaryCachePath();
    }
    void TearDown() override {
        Tovane::Logging::TovLog::IsDebugModeOn = false;
        EngineTest::TearDown();
    }

    static std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }
    // A file that is absent or cannot be opened reads as an empty string, so comparisons need
    // content that is not empty.
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // This is the one shared instance, bound when the fixture is built and so before SetUp runs.
    TovCache& cache = TovCache::Instance();
    /// Read after SetUp has set the test's own data folder.
    std::string root;
};

TEST_F(TovCacheTest, WritingIntoASubfolderCreatesItAndReturnsTheFullPath) {
    auto path = cache.WriteFile("Promo", "a/b.mp4", Bytes("video"));
    ASSERT_TRUE(path);
    EXPECT_EQ(*path, root + "/Promo/a/b.mp4");
    EXPECT_EQ(cache.GetFolderPath("Promo"), root + "/Promo/");
    EXPECT_EQ(Read(*path), "video");
    EXPECT_TRUE(cache.DoesFileExist("Promo", "a/b.mp4"));

    // A second write replaces the content and adds no further file, as the listing with a single
    // entry shows.
    auto again = cache.WriteFile("Promo", "a/b.mp4", Bytes("new"));
    EXPECT_EQ(Read(*again), "new");
    EXPECT_EQ(cache.GetAllFilesFromCache(root + "/Promo"), std::vector<std::string>{root + "/Promo/a/b.mp4"});
}

TEST_F(TovCacheTest, MovingKeepsTheRelativePathUnlessANewOneIsGiven) {
    cache.WriteFile("Promo", "a/b.mp4", Bytes("1"));
    cache.WriteFile("Promo", "c.mp4", Bytes("2"));
    // An empty new name keeps "a/b.mp4" with its subfolder below Recycle, while the next call
    // gives a name that is used instead.
    cache.MoveFile("Promo", "a/b.mp4", "Recycle", "");
    cache.MoveFile("Promo", "c.mp4", "Recycle", "renamed");
    EXPECT_FALSE(cache.DoesFileExist("Promo", "a/b.mp4"));
    EXPECT_EQ(Read(root + "/Recycle/a/b.mp4"), "1");
    EXPECT_EQ(Read(root + "/Recycle/renamed"), "2");

    cache.DeleteFile("Recycle", "renamed");
    EXPECT_FALSE(cache.DoesFileExist("Recycle", "renamed"));
    // Recycle still holds a/b.mp4 here, so the directory has to be removed with its contents.
    cache.DeleteDirectory("Recycle");
    EXPECT_FALSE(fs::exists(root + "/Recycle"));
    EXPECT_TRUE(console.lines().empty());
}

TEST_F(TovCacheTest, MissingThingsGiveNeutralResultsAndOnlyAFailedMoveIsLogged) {
    cache.DeleteDirectory("Nowhere");
    EXPECT_TRUE(console.lines().empty());
    EXPECT_FALSE(cache.DoesFileExist("Nowhere", "x"));
    EXPECT_TRUE(cache.GetAllFilesFromCache(root + "/Nowhere").empty());
    cache.MoveFile("Nowhere", "x", "Else");
    EXPECT_TRUE(console.Contains("[TovCache] [Moving file failed "));
}

TEST_F(TovCacheTest, PathsThatLeaveTheCacheAreRefused) {
    // "a/../../escape.mp4" begins inside the folder: the first ".." cancels a and the second
    // leaves Promo. The third case escapes through the folder name, and the last two are an
    // absolute path and an empty name.
    const std::vector<std::pair<std::string, std::string>> cases = {{"Promo", "../escape.mp4"},
                                                                    {"Promo", "a/../../escape.mp4"},
                                                                    {"..", "escape.mp4"},
                                                                    {"Promo", "/tmp/escape.mp4"},
                                                                    {"Promo", ""}};
    for (auto& [folder, file] : cases) {
        SCOPED_TRACE(folder + " " + file);
        // Cleared so that each case has to log its own refusal.
        console.Clear();
        EXPECT_FALSE(cache.WriteFile(folder, file, Bytes("x")));
        EXPECT_TRUE(console.Contains("[TovCache] [Wrong path: '"));
    }
    // The first two cases would both end at this path, directly beside Promo.
    EXPECT_FALSE(fs::exists(root + "/escape.mp4"));
    EXPECT_FALSE(fs::exists("/tmp/escape.mp4"));
}

} // namespace
