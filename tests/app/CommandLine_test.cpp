#include "app/CommandLine.h"

#include <ostream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace App {

void PrintTo(const CommandLineOptions& options, std::ostream* out) {
    *out << "{help " << options.help << ", seconds " << options.seconds << ", dataDir "
         << options.dataDir.value_or("(unset)") << ", backendUrl " << options.backendUrl.value_or("(unset)")
         << "}";
}

void PrintTo(const UsageError& error, std::ostream* out) {
    *out << "UsageError{" << error.line << "}";
}

} // namespace App

namespace {

using App::CommandLineOptions;
using App::ParseCommandLine;
using App::UsageError;
using Arguments = std::vector<std::string>;

struct AcceptedCase {
    Arguments arguments;
    CommandLineOptions expected;
};

TEST(CommandLine, ReadsEveryFormOfAGoodCommandLine) {
    const AcceptedCase cases[] = {
        {{}, {}},
        {{"--seconds", "2.5"}, {.seconds = 2.5}},
        {{"--seconds=3600"}, {.seconds = 3600}},
        {{"--seconds", "1e-3"}, {.seconds = 0.001}},
        {{"--data-dir", "/tmp/tov data"}, {.dataDir = "/tmp/tov data"}},
        // A folder may be named like an option, as long as it is not one of ours.
        {{"--data-dir", "-x"}, {.dataDir = "-x"}},
        {{"--data-dir=a=b="}, {.dataDir = "a=b="}},
        {{"--backend-url", "https://api.example.test/v1"}, {.backendUrl = "https://api.example.test/v1"}},
        {{"--backend-url", "http://127.0.0.1:8080"}, {.backendUrl = "http://127.0.0.1:8080"}},
        // Empty means offline, which differs from not giving the option at all.
        {{"--backend-url", ""}, {.backendUrl = ""}},
        {{"--backend-url="}, {.backendUrl = ""}},
        {{"--backend-url", "http://b.test", "--seconds", "9", "--data-dir=d"},
         {.seconds = 9, .dataDir = "d", .backendUrl = "http://b.test"}},
        {{"--autoplay", "--levels", "20", "--skill", "0.25"},
         {.autoplay = true, .levels = 20, .skill = 0.25f}},
        {{"--autoplay", "--skill=0"}, {.autoplay = true, .skill = 0}},
        {{"--autoplay", "--resources", "--levels=3"}, {.autoplay = true, .levels = 3, .resources = true}},
        {{"--help"}, {.help = true}},
        {{"-h"}, {.help = true}},
        // Asking for help is answered even when the rest is wrong.
        {{"--seconds", "abc", "--nope", "--help"}, {.help = true}},
    };
    for (const AcceptedCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        EXPECT_EQ((std::variant<CommandLineOptions, UsageError>(c.expected)), ParseCommandLine(c.arguments));
    }
}

struct RejectedCase {
    Arguments arguments;
    std::string line;
};

TEST(CommandLine, NamesTheOptionAndTheValueAtFaultInOneLine) {
    const std::string range = " is out of range (more than 0, at most 3600)";
    const RejectedCase cases[] = {
        {{"--seconds", "abc"}, R"(--seconds: "abc" is not a number)"},
        {{"--seconds", ""}, R"(--seconds: "" is not a number)"},
        {{"--seconds", "nan"}, R"(--seconds: "nan" is not a number)"},
        {{"--seconds", "-NaN"}, R"(--seconds: "-NaN" is not a number)"},
        {{"--seconds", "5s"}, R"(--seconds: "5s" is not a number)"},
        {{"--seconds", " 5"}, R"(--seconds: " 5" is not a number)"},
        {{"--seconds", "0x10"}, R"(--seconds: "0x10" is not a number)"},
        {{"--seconds", "1\n2\"\t\x01"}, R"(--seconds: "1\n2\"\t\x01" is not a number)"},
        {{"--seconds", "0"}, R"(--seconds: "0")" + range},
        {{"--seconds=-0"}, R"(--seconds: "-0")" + range},
        {{"--seconds", "-1"}, R"(--seconds: "-1")" + range},
        {{"--seconds", "inf"}, R"(--seconds: "inf")" + range},
        {{"--seconds", "-infinity"}, R"(--seconds: "-infinity")" + range},
        {{"--seconds", "1e309"}, R"(--seconds: "1e309")" + range},
        {{"--seconds", "1e-400"}, R"(--seconds: "1e-400")" + range},
        {{"--seconds", "3600.001"}, R"(--seconds: "3600.001")" + range},
        {{"--seconds"}, "--seconds needs a value"},
        {{"--seconds="}, R"(--seconds: "" is not a number)"},
        {{"--seconds=", "3"}, R"(unexpected argument "3")"},
        {{"--data-dir", "d", "--backend-url"}, "--backend-url needs a value"},
        {{"--seconds", "--data-dir", "d"}, "--seconds needs a value"},
        {{"--data-dir", "--seconds=3"}, "--data-dir needs a value"},
        {{"--seconds", "--help"}, "--seconds needs a value"},
        {{"--seconds", "1", "--seconds", "2"}, "--seconds is given more than once"},
        {{"--data-dir", "a", "--data-dir=a"}, "--data-dir is given more than once"},
        {{"--data-dir", ""}, R"(--data-dir: "" is not a folder name)"},
        {{"--backend-url", "ftp://files.test"},
         R"(--backend-url: "ftp://files.test" is not an http:// or https:// address)"},
        {{"--backend-url", "https://"}, R"(--backend-url: "https://" is not an http:// or https:// address)"},
        {{"--backend-url", "example.test"},
         R"(--backend-url: "example.test" is not an http:// or https:// address)"},
        {{"--levels", "0"}, R"(--levels: "0" is out of range (1 to 10000))"},
        {{"--levels", "2.5"}, R"(--levels: "2.5" is not a whole number)"},
        {{"--skill", "1.5"}, R"(--skill: "1.5" is out of range (0 to 1))"},
        {{"--skill", "x"}, R"(--skill: "x" is not a number)"},
        {{"--nope"}, R"(unknown option "--nope")"},
        {{"--nope=3"}, R"(unknown option "--nope")"},
        {{"--Seconds", "2"}, R"(unknown option "--Seconds")"},
        {{"-s", "2"}, R"(unknown option "-s")"},
        {{"demo"}, R"(unexpected argument "demo")"},
        {{"--seconds", "1", "2"}, R"(unexpected argument "2")"},
        {{"--"}, R"(unexpected argument "--")"},
    };
    for (const RejectedCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        EXPECT_EQ((std::variant<CommandLineOptions, UsageError>(UsageError{c.line})),
                  ParseCommandLine(c.arguments));
    }
}

TEST(CommandLine, HelpStatesTheLimitsAndDefaultsTheParserUses) {
    const std::string help = App::CommandLineHelp();
    EXPECT_THAT(help, ::testing::HasSubstr("Usage: tov-game [OPTIONS]"));
    EXPECT_THAT(help, ::testing::HasSubstr("--seconds N "));
    EXPECT_THAT(help, ::testing::HasSubstr("more than 0, at most 3600 (default 4)"));
    EXPECT_THAT(help, ::testing::HasSubstr("--data-dir DIR "));
    EXPECT_THAT(help, ::testing::HasSubstr("--backend-url URL "));
    EXPECT_EQ(CommandLineOptions{}.seconds, 4.0);
    EXPECT_TRUE(std::holds_alternative<CommandLineOptions>(ParseCommandLine({"--seconds", "3600"})));
    EXPECT_TRUE(std::holds_alternative<UsageError>(ParseCommandLine({"--seconds", "3600.000001"})));
}

} // namespace
