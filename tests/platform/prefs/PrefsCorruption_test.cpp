/*
 * Checks that the prefs store loses no data when its file is corrupt, cannot be read or cannot be
 * written. A corrupt file is moved aside and the store starts empty, whereas an unreadable one
 * stays in place and its values are merged with the changes made meanwhile once it can be read. A
 * failed write keeps the changes in memory, even across a restart, and is tried again at later
 * frame ends. The tests cause real file system errors with links, folders and used-up descriptors,
 * and count the logged errors to show that each problem is reported once.
 */
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include "platform/prefs/PrefsTest.h"

using namespace Engine;

namespace {

class PrefsCorruptionTest : public TestSupport::PrefsTest {
protected:
    /// Files set aside in the data folder.
    std::set<std::string> AsideFiles() const {
        std::set<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(dataDir)) {
            // The rfind below, limited to position 0, is a test for a prefix: the file name
            // followed by ".corrupt-" and anything after it. The set holds full paths.
            std::string name = entry.path().filename().string();
            if (name.rfind(std::string(PlayerPrefs::FileName) + ".corrupt-", 0) == 0)
                found.insert(entry.path().string());
        }
        return found;
    }
};

TEST_F(PrefsCorruptionTest, ACorruptFileIsSetAsideUnderANewNameReportedAndTheStoreStartsEmpty) {
    // In order: an empty file, one cut short, a wrong top level, a value without a kind, a value
    // of the wrong type, an int above 2147483647, a float above about 3.4e38, an unknown kind, two
    // kinds at once, and valid JSON followed by a null byte and more text.
    const std::vector<std::string> corrupt = {
        "",
        "{\"Coins\": {\"int\": 5}",
        "[1, 2]",
        "{\"Coins\": 5}",
        "{\"Coins\": {\"int\": \"five\"}}",
        "{\"Coins\": {\"int\": 3000000000}}",
        "{\"Coins\": {\"float\": 1e39}}",
        "{\"Coins\": {\"money\": 5}}",
        "{\"Coins\": {\"int\": 5, \"long\": 5}}",
        std::string("{\"Coins\": {\"int\": 5}}") + '\0' + "garbage",
    };
    // Grows with each case, so every restart must add exactly one file and leave the earlier ones.
    std::set<std::string> asideBefore;
    for (const std::string& text : corrupt) {
        WriteText(PrefsPath(), text);
        console.Clear();
        Restart();
        EXPECT_FALSE(PlayerPrefs::HasKey("Coins")) << text;

        std::set<std::string> aside = AsideFiles();
        ASSERT_EQ(aside.size(), asideBefore.size() + 1) << "earlier files are never overwritten: " << text;
        std::string newAside;
        for (const std::string& path : aside)
            if (!asideBefore.count(path)) newAside = path;
        // The file set aside must keep the bad content byte for byte, including the null byte of
        // the last case.
        EXPECT_EQ(ReadText(newAside), text);
        EXPECT_FALSE(std::filesystem::exists(PrefsPath()));
        auto errors = console.On(LogChannel::Error);
        ASSERT_EQ(errors.size(), 1u) << text;
        // The added space matters: the new name begins with the same path, so without it the
        // search would also match there.
        EXPECT_NE(errors[0].find(PrefsPath() + " "), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(newAside), std::string::npos) << errors[0];
        asideBefore = aside;
    }

    PlayerPrefs::SetInt("Coins", 8);
    Frame();
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 8) << "the store works on after starting from defaults";
}

/// Uses up the process's file descriptors while it lives, so every open fails with EMFILE.
class DescriptorsExhausted {
public:
    // Lowers only the soft limit, which keeps the filling loop short and lets the destructor raise
    // it again, then opens /dev/null until an open fails.
    DescriptorsExhausted() {
        ::getrlimit(RLIMIT_NOFILE, &_saved);
        rlimit low = _saved;
        low.rlim_cur = std::min<rlim_t>(_saved.rlim_cur, 256);
        ::setrlimit(RLIMIT_NOFILE, &low);
        for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
            _held.push_back(fd);
    }
    ~DescriptorsExhausted() {
        for (int fd : _held)
            ::close(fd);
        ::setrlimit(RLIMIT_NOFILE, &_saved);
    }

private:
    rlimit _saved{};
    std::vector<int> _held;
};

TEST_F(PrefsCorruptionTest, AFileThatCannotBeOpenedOrReadIsKeptAndReadOnceItCan) {
    const std::string good = R"({"Old": {"int": 1}, "PlayerCoin": {"int": 12345}})";
    // Lives outside the cases because one lambda fills it and another empties it.
    std::unique_ptr<DescriptorsExhausted> exhausted;
    struct Case {
        const char* name;
        std::function<void()> block, unblock;
    };
    // The returned lambda copies make, which as a parameter is gone by the time the lambda runs.
    auto replaceWith = [&](auto make) {
        return [&, make] {
            std::filesystem::remove(PrefsPath());
            make();
        };
    };
    auto writeGood = [&] { WriteText(PrefsPath(), good); };
    // A link to itself makes open fail, while a folder can be opened for reading but then fails on
    // read.
    std::vector<Case> cases = {
        {"an open error", replaceWith([&] { std::filesystem::create_symlink(PrefsPath(), PrefsPath()); }),
         replaceWith(writeGood)},
        {"a read error", replaceWith([&] { std::filesystem::create_directory(PrefsPath()); }),
         replaceWith(writeGood)},
    };
#ifndef TOV_SANITIZE // the sanitizers' own memory checks need a free descriptor
    cases.push_back({"no descriptors left", [&] { exhausted = std::make_unique<DescriptorsExhausted>(); },
                     [&] { exhausted.reset(); }});
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteText(PrefsPath(), good);
        Restart();
        console.Clear();

        // The block comes after Restart() and still takes effect, because the store reads its file
        // on first use.
        c.block();
        EXPECT_EQ(PlayerPrefs::GetInt("PlayerCoin", -1), -1);
        PlayerPrefs::SetInt("Level", 3);
        PlayerPrefs::DeleteKey("Old");
        EXPECT_EQ(PlayerPrefs::GetInt("Level"), 3) << "values set meanwhile are served from memory";
        Frame(3);
        c.unblock();

        EXPECT_EQ(ReadText(PrefsPath()), good) << "nothing is written over the file";
        EXPECT_TRUE(AsideFiles().empty());
        auto errors = console.On(LogChannel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("could not read " + PrefsPath()), std::string::npos) << errors[0];

        // This read finds the file again and merges: 12345 comes from the file, Level from memory,
        // and Old stays deleted although the file has it.
        EXPECT_EQ(PlayerPrefs::GetInt("PlayerCoin"), 12345);
        EXPECT_EQ(PlayerPrefs::GetInt("Level"), 3);
        EXPECT_FALSE(PlayerPrefs::HasKey("Old"));
        Frame();
        EXPECT_EQ(FileJson(), (Json{{"Level", {{"int", 3}}}, {"PlayerCoin", {{"int", 12345}}}}));
    }
}

TEST_F(PrefsCorruptionTest, AFailedWriteIsReportedOnceAndRetriedUntilItSucceeds) {
    // A folder where the temporary file belongs makes every write fail.
    std::filesystem::create_directory(PrefsPath() + ".tmp");
    PlayerPrefs::SetInt("Coins", 4);
    // Three frame ends try the write and fail, yet only one error may be logged.
    Frame(3);
    auto errors = console.On(LogChannel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("could not write " + PrefsPath()), std::string::npos) << errors[0];
    EXPECT_FALSE(std::filesystem::exists(PrefsPath()));

    std::filesystem::remove(PrefsPath() + ".tmp");
    // No new change is made here: the pending one is enough for another try.
    Frame();
    EXPECT_EQ(FileJson()["Coins"], (Json{{"int", 4}}));
    EXPECT_EQ(console.On(LogChannel::Error).size(), 1u);
}

TEST_F(PrefsCorruptionTest, ChangesTheFileWouldNotTakeOutliveARestartAndAreWrittenOnceItCan) {
    std::filesystem::create_directory(PrefsPath() + ".tmp");
    PlayerPrefs::SetInt("Coins", 4);
    Frame();
    Restart();
    // The write at shutdown failed too and no file exists, so the 4 can only have been carried
    // over in memory.
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 4);
    EXPECT_FALSE(std::filesystem::exists(PrefsPath()));

    std::filesystem::remove(PrefsPath() + ".tmp");
    Frame();
    EXPECT_EQ(FileJson()["Coins"], (Json{{"int", 4}}));
}

} // namespace
