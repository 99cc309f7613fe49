/*
 * Checks the command line parser through tables of argument lists, and the help text through the
 * phrases it must contain. ParseCommandLine returns a variant of the options or a UsageError, so a
 * case compares the whole result: a good line must give exactly the expected options, a bad one
 * exactly the expected message. The two PrintTo functions make a failed comparison readable. The
 * limits are spelled out here as literals, so a change of a limit in the parser has to be followed
 * in the accepted values, the rejected messages and the help phrases.
 */
#include "app/CommandLine.h"

#include <ostream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace App {

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. Unset numbers print as a value the option cannot have: 0 for levels, seed and start level,
// whose ranges begin at 1, but -1 for coins, where 0 is valid. Texts print "(unset)", which keeps
// a missing backend address apart from an empty one.
void PrintTo(const CommandLineOptions& options, std::ostream* out) {
    *out << "{help " << options.help << ", headless " << options.headless << ", autoplay " << options.autoplay
         << ", levels " << options.levels.value_or(0) << ", skill " << options.skill << ", seed "
         << options.seed.value_or(0) << ", startLevel " << options.startLevel.value_or(0) << ", startCoins "
         << options.startCoins.value_or(-1) << ", realtime " << options.realtime << ", report "
         << options.reportFile.value_or("(unset)") << ", screenshot "
         << options.screenshotFile.value_or("(unset)") << " at " << options.screenshotAt << " on "
         << options.screenshotOn.value_or("(unset)") << ", show " << options.show.value_or("(unset)")
         << ", dataDir " << options.dataDir.value_or("(unset)") << ", backendUrl "
         << options.backendUrl.value_or("(unset)") << ", debugLog " << options.debugLog << ", resources "
         << options.resources << "}";
}

// Needed beside the overload above, because the compared variant may hold either type and
// GoogleTest prints the one it holds.
void PrintTo(const UsageError& error, std::ostream* out) {
    *out << "UsageError{" << error.line << "}";
}

} // namespace App

namespace {

using App::CommandLineOptions;
using App::ParseCommandLine;
using App::UsageError;
using Arguments = std::vector<std::string>;

// An arguments list with the options it must produce. Fields that a case does not name keep their
// defaults, so the comparison also catches an option that changed without being given. Designated
// initializers must follow the order in which CommandLineOptions declares its fields.
struct AcceptedCase {
    Arguments arguments;
    CommandLineOptions expected;
};

TEST(CommandLine, ReadsEveryFormOfAGoodCommandLine) {
    // Values may follow as the next argument or after the first "=", which is why
    // "--data-dir=a=b=" yields "a=b=". Several cases sit on a limit and must pass: 0 and 3600 for
    // --at, 10000 levels, start level 100000, seed 2147483647, 0 coins and skill 0. Options are
    // also mixed in different orders, since their position must not matter. The empty first case
    // pins the defaults.
    const AcceptedCase cases[] = {
        {{}, {}},
        {{"--screenshot", "a.png", "--at", "2.5"}, {.screenshotFile = "a.png", .screenshotAt = 2.5}},
        {{"--at=3600"}, {.screenshotAt = 3600}},
        {{"--screenshot-on", "ContinuePanel", "--screenshot=c.png", "--at", "0.5"},
         {.screenshotFile = "c.png", .screenshotAt = 0.5, .screenshotOn = "ContinuePanel"}},
        {{"--show", "NoInternetOverlay", "--screenshot", "n.png", "--screenshot-on=NoInternetOverlay"},
         {.screenshotFile = "n.png", .screenshotOn = "NoInternetOverlay", .show = "NoInternetOverlay"}},
        {{"--show=GeneralInfoPopup"}, {.show = "GeneralInfoPopup"}},
        {{"--at", "1e-3"}, {.screenshotAt = 0.001}},
        {{"--at", "0"}, {.screenshotAt = 0}},
        {{"--data-dir", "/tmp/tov data"}, {.dataDir = "/tmp/tov data"}},
        // A folder may be named like an option, as long as it is not one of ours.
        {{"--data-dir", "-x"}, {.dataDir = "-x"}},
        {{"--data-dir=a=b="}, {.dataDir = "a=b="}},
        {{"--backend-url", "https://api.example.test/v1"}, {.backendUrl = "https://api.example.test/v1"}},
        {{"--backend-url", "http://127.0.0.1:8080"}, {.backendUrl = "http://127.0.0.1:8080"}},
        // Empty means offline, which differs from not giving the option at all.
        {{"--backend-url", ""}, {.backendUrl = ""}},
        {{"--backend-url="}, {.backendUrl = ""}},
        {{"--backend-url", "http://b.test", "--levels", "9", "--data-dir=d"},
         {.levels = 9, .dataDir = "d", .backendUrl = "http://b.test"}},
        {{"--autoplay", "--levels", "20", "--skill", "0.25"},
         {.autoplay = true, .levels = 20, .skill = 0.25f}},
        {{"--autoplay", "--skill=0"}, {.autoplay = true, .skill = 0}},
        {{"--autoplay", "--resources", "--levels=3"}, {.autoplay = true, .levels = 3, .resources = true}},
        {{"--headless", "--realtime", "--debug-log"}, {.headless = true, .realtime = true, .debugLog = true}},
        {{"--start-level", "60", "--report", "runs.json"}, {.startLevel = 60, .reportFile = "runs.json"}},
        {{"--start-level=100000", "--levels=10000"}, {.levels = 10000, .startLevel = 100000}},
        {{"--seed", "7", "--start-level", "30", "--start-coins", "3900"},
         {.seed = 7, .startLevel = 30, .startCoins = 3900}},
        {{"--seed=2147483647", "--start-coins=0"}, {.seed = 2147483647, .startCoins = 0}},
        {{"--help"}, {.help = true}},
        {{"-h"}, {.help = true}},
        // Asking for help is answered even when the rest is wrong.
        {{"--at", "abc", "--nope", "--help"}, {.help = true}},
    };
    for (const AcceptedCase& c : cases) {
        // Names the arguments in a failure, as the cases share one assertion line and could not be
        // told apart by its number.
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        // The extra parentheses keep the macro from splitting the template arguments at their
        // comma. Variants compare the held alternative first, so an unexpected UsageError fails
        // here and is printed with its message.
        EXPECT_EQ((std::variant<CommandLineOptions, UsageError>(c.expected)), ParseCommandLine(c.arguments));
    }
}

// An arguments list with the full message it must produce, compared character by character, so a
// change in the parser's wording has to be repeated here.
struct RejectedCase {
    Arguments arguments;
    std::string line;
};

TEST(CommandLine, NamesTheOptionAndTheValueAtFaultInOneLine) {
    // A std::string rather than a literal, since the cases below append it to raw literals with +,
    // which two plain character arrays do not allow.
    const std::string range = " is out of range (0 or more, at most 3600)";
    // What is no number at all is told apart from a number beyond the limits: "nan" and "5s" are
    // not numbers, while "inf", "1e309" and the whole number 99999999999 are out of range even
    // though they may not fit the type. An option of the program is not taken as a value, so
    // "--levels --help" lacks a value instead of showing help. "--at=" has an empty value and does
    // not reach for the next argument, which leaves "3" unexpected. Raw literals hold the escapes
    // as visible characters: a newline in the value must appear as \n, keeping the message on one
    // line.
    const RejectedCase cases[] = {
        {{"--at", "abc"}, R"(--at: "abc" is not a number)"},
        {{"--at", ""}, R"(--at: "" is not a number)"},
        {{"--at", "nan"}, R"(--at: "nan" is not a number)"},
        {{"--at", "-NaN"}, R"(--at: "-NaN" is not a number)"},
        {{"--at", "5s"}, R"(--at: "5s" is not a number)"},
        {{"--at", " 5"}, R"(--at: " 5" is not a number)"},
        {{"--at", "0x10"}, R"(--at: "0x10" is not a number)"},
        {{"--at", "1\n2\"\t\x01"}, R"(--at: "1\n2\"\t\x01" is not a number)"},
        {{"--at", "-1"}, R"(--at: "-1")" + range},
        {{"--at", "inf"}, R"(--at: "inf")" + range},
        {{"--at", "-infinity"}, R"(--at: "-infinity")" + range},
        {{"--at", "1e309"}, R"(--at: "1e309")" + range},
        {{"--at", "3600.001"}, R"(--at: "3600.001")" + range},
        {{"--at"}, "--at needs a value"},
        {{"--at="}, R"(--at: "" is not a number)"},
        {{"--at=", "3"}, R"(unexpected argument "3")"},
        {{"--data-dir", "d", "--backend-url"}, "--backend-url needs a value"},
        {{"--levels", "--data-dir", "d"}, "--levels needs a value"},
        {{"--data-dir", "--levels=3"}, "--data-dir needs a value"},
        {{"--levels", "--help"}, "--levels needs a value"},
        {{"--levels", "1", "--levels", "2"}, "--levels is given more than once"},
        {{"--data-dir", "a", "--data-dir=a"}, "--data-dir is given more than once"},
        {{"--data-dir", ""}, R"(--data-dir: "" is not a folder name)"},
        {{"--report", ""}, R"(--report: "" is not a file name)"},
        {{"--screenshot="}, R"(--screenshot: "" is not a file name)"},
        {{"--screenshot-on", "ContinuePanel"}, "--screenshot-on needs --screenshot"},
        {{"--screenshot", "s.png", "--screenshot-on", "continuepanel"},
         R"(--screenshot-on: "continuepanel" is not a screen (MainMenuPanel, GameHudPanel, ContinuePanel, )"
         R"(GameOverPanel, GeneralInfoPopup, UpdateRequiredPopup, LoadingOverlay, NoInternetOverlay))"},
        {{"--show", "MainMenuPanel"},
         R"(--show: "MainMenuPanel" is not a popup or overlay to show (GeneralInfoPopup, UpdateRequiredPopup, )"
         R"(LoadingOverlay, NoInternetOverlay))"},
        {{"--show", ""},
         R"(--show: "" is not a popup or overlay to show (GeneralInfoPopup, UpdateRequiredPopup, LoadingOverlay, )"
         R"(NoInternetOverlay))"},
        {{"--backend-url", "ftp://files.test"},
         R"(--backend-url: "ftp://files.test" is not an http:// or https:// address)"},
        {{"--backend-url", "https://"}, R"(--backend-url: "https://" is not an http:// or https:// address)"},
        {{"--backend-url", "example.test"},
         R"(--backend-url: "example.test" is not an http:// or https:// address)"},
        {{"--levels", "0"}, R"(--levels: "0" is out of range (1 to 10000))"},
        {{"--levels", "10001"}, R"(--levels: "10001" is out of range (1 to 10000))"},
        {{"--levels", "99999999999"}, R"(--levels: "99999999999" is out of range (1 to 10000))"},
        {{"--levels", "2.5"}, R"(--levels: "2.5" is not a whole number)"},
        {{"--levels", "+3"}, R"(--levels: "+3" is not a whole number)"},
        {{"--start-level", "0"}, R"(--start-level: "0" is out of range (1 to 100000))"},
        {{"--start-level", "x"}, R"(--start-level: "x" is not a whole number)"},
        {{"--seed", "0"}, R"(--seed: "0" is out of range (1 to 2147483647))"},
        {{"--start-coins", "-1"}, R"(--start-coins: "-1" is out of range (0 to 1000000000))"},
        {{"--skill", "1.5"}, R"(--skill: "1.5" is out of range (0 to 1))"},
        {{"--skill", "-0.1"}, R"(--skill: "-0.1" is out of range (0 to 1))"},
        {{"--skill", "x"}, R"(--skill: "x" is not a number)"},
        {{"--nope"}, R"(unknown option "--nope")"},
        {{"--nope=3"}, R"(unknown option "--nope")"},
        {{"--Levels", "2"}, R"(unknown option "--Levels")"},
        {{"--seconds", "2"}, R"(unknown option "--seconds")"},
        {{"-s", "2"}, R"(unknown option "-s")"},
        {{"demo"}, R"(unexpected argument "demo")"},
        {{"--levels", "1", "2"}, R"(unexpected argument "2")"},
        {{"--"}, R"(unexpected argument "--")"},
    };
    for (const RejectedCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        // The UsageError is wrapped in the parser's variant type so that both sides compare
        // directly; a line accepted by mistake then fails and prints the options that were read.
        EXPECT_EQ((std::variant<CommandLineOptions, UsageError>(UsageError{c.line})),
                  ParseCommandLine(c.arguments));
    }
}

// Looks for phrases instead of comparing the whole text, so the layout and the descriptions of the
// help can change freely while names, limits and exit statuses stay checked.
TEST(CommandLine, HelpNamesEveryOptionWithTheLimitsTheParserUses) {
    const std::string help = App::CommandLineHelp();
    EXPECT_THAT(help, ::testing::HasSubstr("Usage: tov-game [OPTIONS]"));
    // The placeholder after a name is part of the search: "--screenshot" alone would also be found
    // inside "--screenshot-on", whereas "--screenshot FILE" is not. A new option has to be added
    // to this list to be checked.
    for (const char* option : {"--headless", "--autoplay", "--levels N", "--skill S", "--start-level L",
                               "--seed N", "--start-coins C", "--realtime", "--report FILE",
                               "--screenshot FILE", "--at SECONDS", "--screenshot-on NAME", "--show NAME",
                               "--data-dir DIR", "--backend-url URL", "--debug-log", "--resources"})
        EXPECT_THAT(help, ::testing::HasSubstr(option));
    // The same wording as the range in the rejected --at cases, followed by the default that holds
    // when --at is not given.
    EXPECT_THAT(help, ::testing::HasSubstr("0 or more, at most 3600 (default 1)"));
    EXPECT_THAT(help, ::testing::HasSubstr("1 to 10000"));
    EXPECT_THAT(help, ::testing::HasSubstr("1 to 100000"));
    // The exit statuses are part of what scripts rely on, so the help must state both the 0 and
    // the 2 checked below.
    EXPECT_THAT(help, ::testing::HasSubstr("Exit status: 0"));
    EXPECT_THAT(help, ::testing::HasSubstr("2 for a bad command line"));
}

} // namespace
