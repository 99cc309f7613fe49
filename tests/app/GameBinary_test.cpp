/*
 * Starts the built game as a child process and judges it only from outside: exit status, standard
 * output, standard error and the files it leaves. Exit status 2 stands for a bad command line, 1
 * for a data folder or report that cannot be used, and 0 for success. Tests that only need the
 * ending use RunToEnd; those that must read or signal a live game hold a ChildProcess. Tests that
 * let the game play give it a TempFolder as data folder, so no progress carries over from one to
 * another.
 */
#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stb_image.h>

#include "ChildProcess.h"
#include "TempFolder.h"
#include "app/CommandLine.h"
#include "app/RunReport.h"
#include "platform/prefs/PrefsFormat.h"

namespace {

using AppTests::ChildProcess;
using AppTests::RunToEnd;
using AppTests::TempFolder;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using namespace std::chrono_literals;

const std::string Game = TOV_GAME_PATH;

// The child sees no display, whatever the test's own environment has; SDL's offscreen driver, as
// headless scripts set it for their screenshots, is no display. No sound card either: the game's
// music opens on SDL's silent driver, without ALSA's complaints on stderr.
const std::vector<std::string> NoDisplay = {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=offscreen",
                                            "SDL_AUDIODRIVER=dummy"};

// Counts line ends, not lines: text without a closing newline counts one less than a reader would
// see.
long LineCount(const std::string& text) {
    return std::count(text.begin(), text.end(), '\n');
}

// Binary mode keeps the bytes as they are, which the PNG signature check needs. A file that cannot
// be opened yields an empty string rather than an exception, so the caller's comparison or parse
// is what fails.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The "run N: ..." lines of the output.
std::string RunLines(const std::string& output) {
    // getline drops the newline, so it is put back and the result can be compared with lines built
    // by hand.
    std::istringstream lines(output);
    std::string runs;
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("run ")) runs += line + "\n";
    return runs;
}

TEST(TovGame, AUsageErrorExitsWithStatusTwoAndOneLineOnStandardError) {
    // Covers a value of the wrong type for whole and fractional options, one out of range, a
    // missing value and an unknown option.
    const struct {
        std::vector<std::string> arguments;
        std::string line;
    } cases[] = {
        {{"--levels", "abc"}, R"(tov-game: --levels: "abc" is not a whole number; see tov-game --help)"},
        {{"--skill", "nan"}, R"(tov-game: --skill: "nan" is not a number; see tov-game --help)"},
        {{"--start-level", "0"},
         R"(tov-game: --start-level: "0" is out of range (1 to 100000); see tov-game --help)"},
        {{"--report"}, "tov-game: --report needs a value; see tov-game --help"},
        {{"--seconds", "2"}, R"(tov-game: unknown option "--seconds"; see tov-game --help)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const ChildProcess::Ending ending = RunToEnd(Game, c.arguments);
        EXPECT_EQ(2, ending.status);
        // The whole stream is compared, so a second message or a missing newline fails as well.
        EXPECT_EQ(c.line + "\n", ending.errors);
        EXPECT_EQ("", ending.output);
    }
}

TEST(TovGame, HelpPrintsTheOptionsAndExitsWithStatusZero) {
    for (const char* help : {"--help", "-h"}) {
        SCOPED_TRACE(help);
        const ChildProcess::Ending ending = RunToEnd(Game, {help});
        EXPECT_EQ(0, ending.status);
        // The expected text comes from the same function of the app, so a change to the help needs
        // no change here.
        EXPECT_EQ(App::CommandLineHelp(), ending.output);
        EXPECT_EQ("", ending.errors);
    }
}

TEST(TovGame, AnUnusableDataFolderIsReportedAtStartWithStatusOne) {
    TempFolder tmp;
    // A regular file where a folder is needed makes creation fail whatever rights the test runs
    // with.
    const std::string file = tmp.AddFile("file");
    const std::string usable = tmp.path() + "/usable";
    // The cases fix the order of the sources: the option wins over TOV_DATA_DIR, and an empty
    // TOV_DATA_DIR gives way to XDG_DATA_HOME. Only the last adds a folder of its own, so
    // XDG_DATA_HOME=file is reported as file/tovane.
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

TEST(TovGame, WithoutADisplayTheAutoplayPlayerPlaysOneRunAndLeavesNoProbeInTheDataFolder) {
    TempFolder tmp;
    // No --headless is passed: the game has to notice the missing display by itself and fall back
    // to the autoplay player.
    const ChildProcess::Ending ending = RunToEnd(Game, {"--data-dir", tmp.path()}, NoDisplay);
    EXPECT_EQ(0, ending.status) << ending.errors;
    EXPECT_THAT(ending.output, ::testing::ContainsRegex("run 1: level 1 (won|lost) in "));
    EXPECT_THAT(ending.output, HasSubstr("played 1 runs, "));
    EXPECT_EQ("", ending.errors);
    // The game may leave files of its own here, so only the probe's name prefix is ruled out
    // instead of asking for an empty folder.
    for (const auto& entry : std::filesystem::directory_iterator(tmp.path()))
        EXPECT_THAT(entry.path().filename().string(), ::testing::Not(StartsWith(".write-probe")));
}

TEST(TovGame, TheSameCommandLineOnAFreshDataFolderPlaysTheSameRunsAndReportsThemAsJson) {
    std::vector<std::string> outputs;
    std::vector<nlohmann::json> reports;
    // Level 21 has breakables and traps whose cracks and leads are random draws of the game's own.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Made anew in each attempt, because progress saved by one attempt could change the runs
        // of the next.
        TempFolder tmp;
        const std::string report = tmp.path() + "/report.json";
        const ChildProcess::Ending ending =
            RunToEnd(Game, {"--headless", "--start-level", "21", "--levels", "2", "--skill", "0.5",
                            "--report", report, "--data-dir", tmp.path()});
        // Stops here on failure, since parsing a report that was never written would throw and
        // hide the child's error text.
        ASSERT_EQ(0, ending.status) << ending.errors;
        // Only the run lines are kept, so other output may differ between attempts without failing
        // the test.
        outputs.push_back(RunLines(ending.output));
        reports.push_back(nlohmann::json::parse(ReadFile(report)));
        // A finished report must not leave its .partial neighbour behind.
        EXPECT_FALSE(std::filesystem::exists(report + ".partial"));
    }
    // Attempts 1 and 2 are each held against attempt 0, so all three must agree.
    for (int attempt = 1; attempt < 3; ++attempt) {
        EXPECT_EQ(outputs[0], outputs[attempt]);
        EXPECT_EQ(reports[0], reports[attempt]);
    }

    const nlohmann::json& runs = reports[0]["runs"];
    // The two runs asked for by --levels 2 must be there before runs[0] is read, and the count of
    // losses below relies on the same number.
    ASSERT_EQ(2u, runs.size()) << reports[0];
    EXPECT_EQ(21, runs[0]["level"]);
    int won = 0;
    std::string lines;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const nlohmann::json& run = runs[i];
        won += run["result"] == "won" ? 1 : 0;
        // Rebuilds each printed line from the report's fields through the game's own formatter. A
        // field that is lost or rounded differently in the JSON then shows up as a text
        // difference.
        const App::RunReport line{run["level"].get<int>(),      run["result"] == "won",
                                  run["seconds"].get<double>(), run["coins"].get<int>(),
                                  run["shots"].get<int>(),      run["obstaclesDestroyed"].get<int>()};
        // Runs are numbered from 1 in the output but from 0 in the array, so runs[0] becomes "run
        // 1: ...".
        lines += "run " + std::to_string(i + 1) + ": " + line.Line() + "\n";
    }
    // The file and the printed lines tell of the same runs.
    EXPECT_EQ(outputs[0], lines);
    EXPECT_EQ(won, reports[0]["won"]);
    // With two runs, one win must leave one loss; a run counted in both totals or in neither
    // breaks this.
    EXPECT_EQ(2 - won, reports[0]["lost"]);
}

TEST(TovGame, AReportThatCannotBeWrittenFailsTheProgramAfterTheRuns) {
    TempFolder tmp;
    // The folder "missing" is never created, so the report has no place to go while the data
    // folder itself is fine.
    const std::string report = tmp.path() + "/missing/report.json";
    const ChildProcess::Ending ending = RunToEnd(
        Game, {"--headless", "--report", report, "--data-dir", tmp.path()}, {"SDL_AUDIODRIVER=dummy"});
    EXPECT_EQ(1, ending.status);
    // The run's line is still printed, which shows that the failed report costs the exit status
    // but not the play.
    EXPECT_THAT(ending.output, HasSubstr("run 1: "));
    EXPECT_THAT(ending.errors, StartsWith("tov-game: report \"" + report + "\" cannot be written: "));
    EXPECT_EQ(1, LineCount(ending.errors)) << ending.errors;
}

TEST(TovGame, RealtimeKeepsToTheGameClockAndAPipeSeesEachLineAsItIsPrinted) {
    TempFolder tmp;
    // A run takes tens of seconds of game time, so its line cannot come with the first.
    ChildProcess game(Game, {"--headless", "--realtime", "--resources", "--data-dir", tmp.path()});
    const std::string first = game.ReadOutput(30s);
    EXPECT_THAT(first, HasSubstr("main menu shown"));
    // If the output were held back until exit, or game time ran ahead of real time, the run's line
    // could arrive together with the menu's.
    EXPECT_THAT(first, ::testing::Not(HasSubstr("run 1")));
}

TEST(TovGame, AWindowOnTheOffscreenDriverPlaysUntilClosedAndSavesOnClosing) {
    TempFolder tmp;
    ChildProcess game(
        Game, {"--start-level", "5", "--resources", "--data-dir", tmp.path()},
        // A display named, but SDL's driver the offscreen one: the window path with no server.
        {"DISPLAY=:0", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=offscreen", "ASAN_OPTIONS=detect_leaks=0"});
    // Waiting for the menu makes sure the game is up before the signal is sent; an earlier one
    // could end it during start-up.
    EXPECT_THAT(game.ReadOutput(60s), HasSubstr("main menu shown"));
    // SDL turns the signal into the window's quit event, as the close button does.
    game.Signal(SIGTERM);
    const ChildProcess::Ending ending = game.Finish(30s);
    EXPECT_EQ(0, ending.status) << ending.errors;
    EXPECT_THAT(ending.output, HasSubstr("played "));
    // Nobody plays in the window, so the game closes at the menu without finishing a run.
    EXPECT_THAT(ending.output, ::testing::Not(HasSubstr("run 1")));
    Engine::PrefMap saved;
    std::string error;
    // The save must decode before its values mean anything; on failure the decoder's message is
    // shown.
    ASSERT_TRUE(Engine::DecodePrefs(ReadFile(tmp.path() + "/prefs.json"), saved, error)) << error;
    // The 5 comes from --start-level, so finding it in the file proves that the level reached the
    // save.
    EXPECT_EQ(Engine::PrefValue(5), saved["PlayerLevel"]);
}

TEST(TovGame, AScreenshotIsDrawnThroughTheOffscreenDriverWhenHeadless) {
    TempFolder tmp;
    const std::string shot = tmp.path() + "/shot.png";
    // SDL_VIDEODRIVER is empty here, so the game has to choose a driver that can draw without
    // being told.
    const ChildProcess::Ending ending =
        RunToEnd(Game, {"--screenshot", shot, "--at", "0.5", "--data-dir", tmp.path()},
                 {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=", "ASAN_OPTIONS=detect_leaks=0"});
    EXPECT_EQ(0, ending.status) << ending.errors;
    // The time is printed with two decimals, so --at 0.5 reads back as 0.50.
    EXPECT_THAT(ending.output, HasSubstr("wrote " + shot + " (frame at 0.50 s)"));
    // The first four bytes of the PNG signature; the escape ends at 89 because P is no hex digit.
    EXPECT_EQ("\x89PNG", ReadFile(shot).substr(0, 4));
}

TEST(TovGame, AShownPopupIsHeldOnScreenForTheScreenshotCountedFromItsOpening) {
    TempFolder tmp;
    const std::string shot = tmp.path() + "/info.png";
    // --screenshot-on moves the zero point of --at: 0.6 counts from the popup's opening and not
    // from the start of the game.
    const ChildProcess::Ending ending = RunToEnd(
        Game,
        {"--show", "GeneralInfoPopup", "--screenshot", shot, "--screenshot-on", "GeneralInfoPopup", "--at",
         "0.6", "--data-dir", tmp.path()},
        {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=offscreen", "ASAN_OPTIONS=detect_leaks=0"});
    EXPECT_EQ(0, ending.status) << ending.errors;
    EXPECT_THAT(ending.output, HasSubstr("wrote " + shot + " (frame at 0.60 s after GeneralInfoPopup)"));
    int width = 0, height = 0, channels = 0;
    // The final 3 asks for RGB whatever the file holds, so the pixel offset below can count three
    // bytes per pixel.
    stbi_uc* pixels = stbi_load(shot.c_str(), &width, &height, &channels, 3);
    ASSERT_NE(pixels, nullptr) << shot;
    // The popup's green OK button, drawn once the popup had opened.
    const stbi_uc* ok = pixels + (733 * static_cast<std::size_t>(width) + 273) * 3;
    // Reads the pixel in column 273 of row 733. Little red with much green tells the button from a
    // dark or a white pixel, and the margins allow for shading.
    EXPECT_LT(ok[0], 80);
    EXPECT_GT(ok[1], 160);
    // The colour checks are EXPECTs, which do not return early, so the pixels are freed even when
    // one fails.
    stbi_image_free(pixels);
}

TEST(TovGame, WithNoAudioDriverAskedStandardErrorStaysClean) {
    TempFolder tmp;
    // The audio driver is left empty instead of dummy, so the game's own choice of sound output
    // must stay quiet too.
    const ChildProcess::Ending ending = RunToEnd(Game, {"--headless", "--data-dir", tmp.path()},
                                                 {"SDL_AUDIODRIVER=", "SDL_VIDEODRIVER=offscreen"});
    EXPECT_EQ(0, ending.status);
    EXPECT_EQ("", ending.errors);
}

} // namespace
