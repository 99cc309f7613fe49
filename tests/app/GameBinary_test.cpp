#include <algorithm>
#include <chrono>
#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ChildProcess.h"
#include "TempFolder.h"
#include "app/CommandLine.h"

namespace {

using AppTests::ChildProcess;
using AppTests::RunToEnd;
using AppTests::TempFolder;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using namespace std::chrono_literals;

const std::string Game = TOV_GAME_PATH;

long LineCount(const std::string& text) {
    return std::count(text.begin(), text.end(), '\n');
}

TEST(TovGame, AUsageErrorExitsWithStatusTwoAndOneLineOnStandardError) {
    const struct {
        std::vector<std::string> arguments;
        std::string line;
    } cases[] = {
        {{"--seconds", "abc"}, R"(tov-game: --seconds: "abc" is not a number; see tov-game --help)"},
        {{"--seconds", "nan"}, R"(tov-game: --seconds: "nan" is not a number; see tov-game --help)"},
        {{"--seconds", "0"},
         R"(tov-game: --seconds: "0" is out of range (more than 0, at most 3600); see tov-game --help)"},
        {{"--seconds"}, "tov-game: --seconds needs a value; see tov-game --help"},
        {{"--nope"}, R"(tov-game: unknown option "--nope"; see tov-game --help)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const ChildProcess::Ending ending = RunToEnd(Game, c.arguments);
        EXPECT_EQ(2, ending.status);
        EXPECT_EQ(c.line + "\n", ending.errors);
        EXPECT_EQ("", ending.output);
    }
}

TEST(TovGame, HelpPrintsTheOptionsAndExitsWithStatusZero) {
    for (const char* help : {"--help", "-h"}) {
        SCOPED_TRACE(help);
        const ChildProcess::Ending ending = RunToEnd(Game, {help});
        EXPECT_EQ(0, ending.status);
        EXPECT_EQ(App::CommandLineHelp(), ending.output);
        EXPECT_EQ("", ending.errors);
    }
}

TEST(TovGame, AnUnusableDataFolderIsReportedAtStartWithStatusOne) {
    TempFolder tmp;
    const std::string file = tmp.AddFile("file");
    const std::string usable = tmp.path() + "/usable";
    const struct {
        const char* how;
        std::vector<std::string> arguments;
        std::vector<std::string> environment;
        std::string folder;
    } cases[] = {
        {"--data-dir", {"--data-dir", file + "/sub"}, {}, file + "/sub"},
        {"--data-dir over TOV_DATA_DIR",
         {"--data-dir", file + "/sub"},
         {"TOV_DATA_DIR=" + usable},
         file + "/sub"},
        {"TOV_DATA_DIR", {}, {"TOV_DATA_DIR=" + file + "/sub"}, file + "/sub"},
        {"XDG_DATA_HOME", {}, {"TOV_DATA_DIR=", "XDG_DATA_HOME=" + file}, file + "/tovane"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        const ChildProcess::Ending ending = RunToEnd(Game, c.arguments, c.environment);
        EXPECT_EQ(1, ending.status);
        EXPECT_THAT(ending.errors,
                    StartsWith("tov-game: data folder \"" + c.folder + "\" cannot be created: "));
        EXPECT_EQ(1, LineCount(ending.errors)) << ending.errors;
        EXPECT_EQ("", ending.output);
    }
}

TEST(TovGame, RunsTheDemoInAWritableDataFolderAndLeavesNoProbeThere) {
    TempFolder tmp;
    const ChildProcess::Ending ending = RunToEnd(Game, {"--seconds", "2", "--data-dir", tmp.path()});
    EXPECT_EQ(0, ending.status);
    EXPECT_THAT(ending.output, HasSubstr("done: 3 crates spawned"));
    EXPECT_EQ("", ending.errors);
    for (const auto& entry : std::filesystem::directory_iterator(tmp.path()))
        EXPECT_THAT(entry.path().filename().string(), ::testing::Not(StartsWith(".write-probe")));
}

TEST(TovGame, APipeSeesTheFirstLinesWhileTheDemoStillRuns) {
    TempFolder tmp;
    // The longest run: its last line comes a whole simulated hour after its first.
    ChildProcess game(Game, {"--seconds", "3600", "--data-dir", tmp.path()});
    const std::string first = game.ReadOutput(30s);
    // Fully buffered output would arrive in one piece at exit, the closing line in it.
    EXPECT_THAT(first, HasSubstr("engine demo"));
    EXPECT_THAT(first, ::testing::Not(HasSubstr("done:")));
    const ChildProcess::Ending ending = game.Finish(60s);
    EXPECT_EQ(0, ending.status);
    EXPECT_THAT(ending.output, HasSubstr("done: 3 crates spawned"));
}

} // namespace
