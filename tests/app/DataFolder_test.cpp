/*
 * Exercises App::CheckDataFolder on the real file system: a folder it has to create, one already
 * in use, and paths it cannot use. An empty result means the folder is usable; otherwise the
 * result is one line naming the folder, the step that failed and a reason. Folders the tests write
 * to come from TempFolder, so the cases share nothing.
 */
#include "app/DataFolder.h"

#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TempFolder.h"

namespace {

namespace fs = std::filesystem;
using AppTests::TempFolder;
using ::testing::StartsWith;

std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

TEST(DataFolder, CreatesAMissingFolderAndLeavesNoProbeInIt) {
    TempFolder tmp;
    // Two levels are missing, so the check has to create a as well as b.
    const std::string folder = tmp.path() + "/a/b";
    EXPECT_EQ("", App::CheckDataFolder(folder));
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_THAT(NamesIn(folder), ::testing::IsEmpty());
}

TEST(DataFolder, KeepsWhatAnExistingFolderHolds) {
    TempFolder tmp;
    tmp.AddFile("prefs.json");
    EXPECT_EQ("", App::CheckDataFolder(tmp.path()));
    EXPECT_THAT(NamesIn(tmp.path()), ::testing::ElementsAre("prefs.json"));
    std::ifstream prefs(tmp.path() + "/prefs.json");
    EXPECT_EQ("not a folder", std::string(std::istreambuf_iterator<char>(prefs), {}));
}

TEST(DataFolder, NamesTheFolderAndTheStepThatFailed) {
    TempFolder tmp;
    const std::string file = tmp.AddFile("file");
    // The first path lies below a regular file and the second is that file, so neither can become
    // a folder.
    const struct {
        std::string folder;
        std::string start;
    } cases[] = {
        {file + "/sub", "data folder \"" + file + "/sub\" cannot be created: "},
        {file, "data folder \"" + file + "\" cannot be created: "},
        // procfs takes no new files, not even from root.
        {"/proc", "data folder \"/proc\" cannot be written: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        const std::string problem = App::CheckDataFolder(c.folder);
        EXPECT_THAT(problem, StartsWith(c.start));
        // The prefix alone would satisfy StartsWith; the extra length proves that a reason follows
        // it.
        EXPECT_GT(problem.size(), c.start.size()) << "the reason is missing";
        EXPECT_EQ(std::string::npos, problem.find('\n'));
    }
}

} // namespace
