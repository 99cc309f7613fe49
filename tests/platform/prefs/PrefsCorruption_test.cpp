#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/prefs/PrefsTest.h"

using namespace Engine;

namespace {

class PrefsCorruptionTest : public TestSupport::PrefsTest {
protected:
    /// Files set aside in the data folder.
    std::set<std::string> AsideFiles() const {
        std::set<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(dataDir)) {
            std::string name = entry.path().filename().string();
            if (name.rfind(std::string(PlayerPrefs::FileName) + ".corrupt-", 0) == 0)
                found.insert(entry.path().string());
        }
        return found;
    }
};

TEST_F(PrefsCorruptionTest, ACorruptFileIsSetAsideUnderANewNameReportedAndTheStoreStartsEmpty) {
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
        EXPECT_EQ(ReadText(newAside), text);
        EXPECT_FALSE(std::filesystem::exists(PrefsPath()));
        auto errors = console.On(LogChannel::Error);
        ASSERT_EQ(errors.size(), 1u) << text;
        EXPECT_NE(errors[0].find(PrefsPath() + " "), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(newAside), std::string::npos) << errors[0];
        asideBefore = aside;
    }

    PlayerPrefs::SetInt("Coins", 8);
    Frame();
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 8) << "the store works on after starting from defaults";
}

TEST_F(PrefsCorruptionTest, AnUnreadableFileIsSetAsideToo) {
    std::filesystem::create_directory(PrefsPath());
    EXPECT_EQ(PlayerPrefs::GetInt("Coins", -1), -1);
    EXPECT_EQ(AsideFiles().size(), 1u);
    EXPECT_EQ(console.On(LogChannel::Error).size(), 1u);
    PlayerPrefs::SetInt("Coins", 2);
    Frame();
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 2);
}

TEST_F(PrefsCorruptionTest, AFailedWriteIsReportedOnceAndRetriedUntilItSucceeds) {
    // A folder where the temporary file belongs makes every write fail.
    std::filesystem::create_directory(PrefsPath() + ".tmp");
    PlayerPrefs::SetInt("Coins", 4);
    Frame(3);
    auto errors = console.On(LogChannel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("could not write " + PrefsPath()), std::string::npos) << errors[0];
    EXPECT_FALSE(std::filesystem::exists(PrefsPath()));

    std::filesystem::remove(PrefsPath() + ".tmp");
    Frame();
    EXPECT_EQ(FileJson()["Coins"], (Json{{"int", 4}}));
    EXPECT_EQ(console.On(LogChannel::Error).size(), 1u);
}

TEST_F(PrefsCorruptionTest, ChangesTheFileWouldNotTakeOutliveARestartAndAreWrittenOnceItCan) {
    std::filesystem::create_directory(PrefsPath() + ".tmp");
    PlayerPrefs::SetInt("Coins", 4);
    Frame();
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 4);
    EXPECT_FALSE(std::filesystem::exists(PrefsPath()));

    std::filesystem::remove(PrefsPath() + ".tmp");
    Frame();
    EXPECT_EQ(FileJson()["Coins"], (Json{{"int", 4}}));
}

} // namespace
