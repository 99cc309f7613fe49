/*
 * Turns the arguments after the program name into CommandLineOptions or a one-line UsageError, and
 * builds the help text. One table, ValueOptions(), holds the name, help text and reader of the
 * options that take a value; Declare() registers it with CLI11 and pairs the resulting options
 * with their readers. ParseCommandLine() lets CLI11 split the arguments, then ShapeProblem() looks
 * for repeated, missing and unknown ones, and ValueProblem() runs the readers over the texts. The
 * readers share one convention: an empty string means success, anything else is the message for
 * the user, and the options are written on success alone.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <utility>

#include <CLI/CLI.hpp>

#include "app/ContentOnScreen.h"
#include "app/Quoted.h"

namespace App {
namespace {

// Turns an option's text into its place in the options, or returns the line saying why it cannot.
using ValueReader = std::string (*)(const std::string& option, const std::string& text,
                                    CommandLineOptions& outOptions);

// An option that takes one value.
struct ValueOption {
    const char* name;
    // How the help shows the value.
    const char* valueName;
    // Owned text rather than a pointer, since several descriptions are joined at run time from
    // limits such as MaxLevels.
    std::string description;
    ValueReader read;
};

// Gives the shortest text that reads back as the same double, so the help and messages say "3600"
// and "1" rather than "3600.000000".
std::string FormatNumber(double value) {
    // to_chars writes no terminating zero, so the string is built from the returned end. 32
    // characters are enough for the shortest form of a double.
    char text[32];
    char* end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

// Shared by the help for --at and the error message, so both follow MaxSeconds: "0 or more, at
// most 3600".
std::string SecondsRange() {
    return "0 or more, at most " + FormatNumber(MaxSeconds);
}

// Reads a number that inRange accepts; the line saying why not otherwise.
template <class InRange>
std::string ReadNumber(const std::string& option, const std::string& text, const std::string& range,
                       InRange inRange, double& outValue) {
    // from_chars leaves this at 0 when it fails, and 0 lies inside both ranges used here (seconds
    // and skill). The fault therefore has to be looked at before the value.
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, fault] = std::from_chars(text.data(), end, value);
    // "5s" stops before the end. Empty text stops at the end, so the invalid_argument test is what
    // catches it. "nan" parses completely and needs its own test.
    if (stop != end || fault == std::errc::invalid_argument || std::isnan(value))
        return option + ": " + Quoted(text) + " is not a number";
    // "1e999" has the form of a number but does not fit a double, so it gets the range message.
    // "inf" parses without a fault and is turned away by inRange.
    if (fault == std::errc::result_out_of_range || !inRange(value))
        return option + ": " + Quoted(text) + " is out of range (" + range + ")";
    outValue = value;
    return {};
}

// Both ends are allowed: 0 and 3600 pass, 3600.5 gets the range message.
std::string ReadSeconds(const std::string& option, const std::string& text, double& outSeconds) {
    return ReadNumber(
        option, text, SecondsRange(), [](double value) { return value >= 0 && value <= MaxSeconds; },
        outSeconds);
}

// Refuses empty text and nothing else. The path is not opened or checked here, so a folder that
// does not exist is not noticed while parsing.
std::string ReadFile(const std::string& option, const std::string& text,
                     std::optional<std::string>& outFile) {
    if (text.empty()) return option + ": " + Quoted(text) + " is not a file name";
    outFile = text;
    return {};
}

// An empty name is an error rather than "not given", so "--data-dir=" does not fall back to the
// default folder.
std::string ReadFolder(const std::string& option, const std::string& text,
                       std::optional<std::string>& outFolder) {
    if (text.empty()) return option + ": " + Quoted(text) + " is not a folder name";
    outFolder = text;
    return {};
}

// The separator goes in front of a name once the list has content, so "A" and "B" give "A, B" and
// an empty input gives an empty string.
std::string Listed(const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& name : names)
        list += (list.empty() ? "" : ", ") + name;
    return list;
}

// The name has to match exactly, including case. kind completes the sentence with its article, as
// in "is not a screen (...)", and the allowed names follow so the user can pick one.
std::string ReadContentType(const std::string& option, const std::string& text,
                            const std::vector<std::string>& allowed, const char* kind,
                            std::optional<std::string>& outType) {
    if (std::find(allowed.begin(), allowed.end(), text) == allowed.end())
        return option + ": " + Quoted(text) + " is not " + kind + " (" + Listed(allowed) + ")";
    outType = text;
    return {};
}

// The names after "NAME: " for the help, on lines as wide as the other descriptions.
std::string HelpList(const std::vector<std::string>& names) {
    constexpr std::size_t width = 74;
    std::string text = "NAME:";
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string item = names[i] + (i + 1 < names.size() ? "," : "");
        // Current line length, one space and the item with its comma. "NAME:" is 5 long, so a
        // first item of 68 makes exactly 74 and stays, while one of 69 moves to the next line. A
        // name longer than a line is not split.
        if (text.size() - lineStart + 1 + item.size() > width) {
            text += "\n ";
            // Points just past the line break, at the indent space, so that the space counts
            // towards the width of the new line.
            lineStart = text.size() - 1;
        }
        text += " " + item;
    }
    return text;
}

bool HasHostAfter(const std::string& text, std::string_view scheme) {
    return text.size() > scheme.size() && text.starts_with(scheme);
}

std::string ReadBackendUrl(const std::string& option, const std::string& text,
                           std::optional<std::string>& outUrl) {
    if (!text.empty() && !HasHostAfter(text, "http://") && !HasHostAfter(text, "https://"))
        return option + ": " + Quoted(text) + " is not an http:// or https:// address";
    // Empty text is stored too. The optional then holds an empty string, which means offline,
    // while an unset optional leaves the choice to the app settings.
    outUrl = text;
    return {};
}

// Accepts least and most themselves. On a problem outValue stays as it was, so the option still
// counts as not given.
std::string ReadWholeNumber(const std::string& option, const std::string& text, int least, int most,
                            std::optional<int>& outValue) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, fault] = std::from_chars(text.data(), end, value);
    // "2.5" stops at the dot and "7x" at the letter, so both are refused instead of being cut to 2
    // and 7. Empty text is caught as invalid_argument.
    if (stop != end || fault == std::errc::invalid_argument)
        return option + ": " + Quoted(text) + " is not a whole number";
    // "99999999999" does not fit an int and leaves value at 0, which --start-coins would accept as
    // a valid amount. Testing the fault as well as the limits prevents that.
    if (fault == std::errc::result_out_of_range || value < least || value > most)
        return option + ": " + Quoted(text) + " is out of range (" + std::to_string(least) + " to " +
               std::to_string(most) + ")";
    outValue = value;
    return {};
}

// Reads into a local double and narrows it after the check, so a bad value leaves the default
// skill in place.
std::string ReadSkill(const std::string& option, const std::string& text, float& outSkill) {
    double value = 0;
    std::string problem = ReadNumber(
        option, text, "0 to 1", [](double v) { return v >= 0 && v <= 1; }, value);
    if (problem.empty()) outSkill = static_cast<float>(value);
    return problem;
}

// The order of the rows is the order in which options are declared and checked, so it also decides
// which fault is reported when there are several. The lambdas capture nothing, which lets them
// convert to the plain function pointer ValueReader. A new option needs a row here and a field in
// CommandLineOptions for its reader to fill.
std::vector<ValueOption> ValueOptions() {
    return {
        {"--levels", "N",
         "Runs the autoplay player plays before the program quits: 1 to " + std::to_string(MaxLevels) +
             "\n(default: 1 headless; in a window, until it is closed)",
         [](const std::string& option, const std::string& text, CommandLineOptions& outOptions) {
             return ReadWholeNumber(option, text, 1, MaxLevels, outOptions.levels);
         }},
        {"--skill", "S", "The autoplay player's skill, 0 (poor aim, slow) to 1 (default 1)",
         [](const std::string& option, const std::string& text, CommandLineOptions& outOptions) {
             return ReadSkill(option, text, outOptions.skill);
         }},
        {"--seed", "N",
         "The autoplay player's seed, which the game's own random draws follow too: 1 to " +
             std::to_string(std::numeric_limits<int>::max()) + " (default 1)",
         [](const std::string& option, const std::string& text, CommandLineOptions& outOptions) {
             return ReadWholeNumber(option, text, 1, std::numeric_limits<int>::max(), outOptions.seed);
         }},
        {"--start-level", "L",
         "Store L as the player's level before the game starts: 1 to " + std::to_string(MaxStartLevel) +
             "\n(default: the level stored in the data folder, 1 in a fresh one)",
         [](const std::string& option, const std::string& text, CommandLineOptions& outOptions) {
             return ReadWholeNumber(option, text, 1, MaxStartLevel, outOptions.startLevel);
         }},
        {"--start-coins", "C",
         "Store C as the player's coins before the game starts, the upgrade tutorial done\n"
         "(a player who saved coins has seen it): 0 to " +
             std::to_string(MaxStartCoins),
         [](const std::string& option, const std::string& text, CommandLineOptions& outOptions) {
             return ReadWholeNumber(option, text, 0, MaxStartCoins, outOptions.startCoins);
         }},
        {"--report", "FILE",
         "Write a JSON summary of the autoplay player's runs to FILE at the end:\n"
         "one record per run with level, result, seconds of game time, coins,\n"
         "shots and obstacles destroyed",
         [](const std::string& option, const std::string& text, CommandLineOptions& outOptions) {
             return ReadFile(option, text, outOptions.reportFile);
         }},
        {"--screenshot", "FILE",
         "Play on the game clock, write the frame drawn at --at seconds of game time\n"
         "to this PNG file and quit (drawn offscreen when headless)",
         [](const std::string& option, const std::string& text, CommandLineOptions& outOptions) {
             return ReadFile(option, text, outOptions.screenshotFile);
         }},
        {"--at", "SECONDS",
         "Game time of the --screenshot frame: " + SecondsRange() + " (default " +
             FormatNumber(DefaultScreenshotAt) + ")",
         [](const std::string& option, const std::string& text, CommandLineOptions& outOptions) {
             return ReadSeconds(option, text, outOptions.screenshotAt);
         }},
        {"--screenshot-on", "NAME",
         "With --screenshot: count --at from the frame the panel, popup or overlay\n"
         "NAME opens; the autoplay player waits while it is open. The program fails\n"
         "when NAME has not opened in " +
             FormatNumber(MaxScreenWaitSeconds) + " s of game time.\n" + HelpList(ScreenContentTypes()),
         [](const std::string& option, const std::string& text, CommandLineOptions& outOptions) {
             return ReadContentType(option, text, ScreenContentTypes(), "a screen", outOptions.screenshotOn);
         }},
        {"--show", "NAME",
         "Open the popup or overlay NAME when the main menu first shows (the game\n"
         "opens some of them only on occasion, others never by itself); the autoplay\n"
         "player waits until it is closed.\n" +
             HelpList(ShowableContentTypes()),
         [](const std::string& option, const std::string& text, CommandLineOptions& outOptions) {
             return ReadContentType(option, text, ShowableContentTypes(), "a popup or overlay to show",
                                    outOptions.show);
         }},
        {"--data-dir", "DIR",
         "Folder for preferences, ids and the crash log, created when missing;\n"
         "the program stops at start when it cannot write there\n"
         "(default: $TOV_DATA_DIR, else $XDG_DATA_HOME/tovane,\n"
         "else ~/.local/share/tovane)",
         [](const std::string& option, const std::string& text, CommandLineOptions& outOptions) {
             return ReadFolder(option, text, outOptions.dataDir);
         }},
        {"--backend-url", "URL",
         "Backend base address, http:// or https://, or empty for offline\n"
         "(default: $TOV_BACKEND_URL, else backendUrl in assets/config/app.json)",
         [](const std::string& option, const std::string& text, CommandLineOptions& outOptions) {
             return ReadBackendUrl(option, text, outOptions.backendUrl);
         }},
    };
}

using DeclaredOptions = std::vector<std::pair<CLI::Option*, ValueReader>>;

// Values are taken as plain text and read here rather than by CLI11, so that every fault becomes
// one line naming the option and the value.
DeclaredOptions Declare(CLI::App& app) {
    app.name("tov-game");
    app.description(
        "tov-game: a 3D arcade game for phones. With a display it plays in a window: the mouse is the\n"
        "finger, Escape is the back button, closing the window quits and saves. Without one (or with\n"
        "--headless) the autoplay player plays on the game clock as fast as the machine goes, printing\n"
        "one line per run and a summary. The same command line on a fresh data folder plays the same\n"
        "runs: a level's layout follows from the player's level.");
    app.footer("A display is there when DISPLAY or WAYLAND_DISPLAY is set.\n"
               "Exit status: 0 when the runs asked for were played (in a window: when it was closed)\n"
               "and the report and screenshot asked for were written; 1 when the game could not\n"
               "start, a run did not end in ten minutes of game time, the --screenshot-on screen\n"
               "did not open, a file could not be written or the data folder cannot be used;\n"
               "2 for a bad command line.");
    // Unknown arguments are left over rather than thrown, to be reported in the same words as the rest.
    app.allow_extras();
    // The flags take no value and need no reader. They are left out of the returned list, and
    // ParseCommandLine() asks for them by name.
    app.add_flag("--headless")->description("Open no window (the default when there is no display)");
    app.add_flag("--autoplay")
        ->description("Let the autoplay player play (the default when headless; in a window it\n"
                      "plays visibly)");
    app.add_flag("--realtime")
        ->description("Headless: play at the speed of the game clock instead of as fast as the\n"
                      "machine goes (the runs are the same either way)");
    app.add_flag("--debug-log")->description("Show the framework's debug log lines");
    app.add_flag("--resources")
        ->description("A line when the main menu first shows, and after each run a line of\n"
                      "resident memory and the engine's live objects, routines, event subscriptions,\n"
                      "pooled objects and tweens");
    DeclaredOptions declared;
    for (const ValueOption& option : ValueOptions()) {
        // Every occurrence is kept, so that a repeated option is reported rather than one of them dropped.
        CLI::Option* added = app.add_option(option.name)
                                 ->description(option.description)
                                 ->type_name(option.valueName)
                                 ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
        // The app owns the option, so this pointer is good for as long as the app lives. The
        // reader is a plain function pointer and outlives the temporary table.
        declared.emplace_back(added, option.read);
    }
    return declared;
}

// The value as typed; CLI11 keeps no result for an empty value.
std::optional<std::string> TextOf(const CLI::Option& option) {
    // Keeps "not given" apart from "given but empty": the first leaves a default alone, the second
    // goes to the reader, which may refuse it or, for --backend-url, accept it.
    if (option.count() == 0) return std::nullopt;
    return option.results().empty() ? std::string() : option.results().front();
}

// "--levels --data-dir x" gives --levels the text "--data-dir"; saying the value is missing is the
// useful answer.
bool IsOptionName(const CLI::App& app, const std::string& text) {
    // The part before "=" is looked up, so "--seed=4" is recognised as well. "-5" is no declared
    // option, so it remains a value and gets the range message. A file that is really called
    // "--seed" can be given as "./--seed".
    return text.starts_with('-') && app.get_option_no_throw(text.substr(0, text.find('='))) != nullptr;
}

// Needs an app that has already parsed. Options come before leftovers for a reason: in "--levels
// --data-dir x" the x is left over, but the helpful message is that --levels needs a value.
std::string ShapeProblem(const CLI::App& app, const DeclaredOptions& declared) {
    for (const auto& [option, read] : declared) {
        // Comes first because TextOf() returns the first text alone; past this check there is no
        // second one to lose.
        if (option->count() > 1) return option->get_name() + " is given more than once";
        if (const auto text = TextOf(*option); text && IsOptionName(app, *text))
            return option->get_name() + " needs a value";
    }
    const std::vector<std::string> extras = app.remaining();
    if (extras.empty()) return {};
    const std::string& first = extras.front();
    // "--foo=3" is reported as the unknown option "--foo". A lone "-" or "--" names no option and
    // is called an unexpected argument instead.
    if (first.size() > 1 && first.starts_with('-') && first != "--")
        return "unknown option " + Quoted(first.substr(0, first.find('=')));
    return "unexpected argument " + Quoted(first);
}

// Stops at the first bad value in table order. Options read before it are already written by then,
// so the caller must discard outOptions when a problem comes back.
std::string ValueProblem(const DeclaredOptions& declared, CommandLineOptions& outOptions) {
    for (const auto& [option, read] : declared) {
        const auto text = TextOf(*option);
        // An option that was not given keeps the default from CommandLineOptions.
        if (!text) continue;
        if (std::string problem = read(option->get_name(), *text, outOptions); !problem.empty())
            return problem;
    }
    return {};
}

} // namespace

std::variant<CommandLineOptions, UsageError> ParseCommandLine(const std::vector<std::string>& arguments) {
    CLI::App app;
    const DeclaredOptions declared = Declare(app);
    // CLI11 takes its arguments from the back of the list, and reads "--name=" as a missing value
    // (taking the next argument in its place) where it is an empty one.
    std::vector<std::string> reversed;
    for (auto argument = arguments.rbegin(); argument != arguments.rend(); ++argument) {
        // The first "=" must be the last character: "--report=" matches, "--report=a=" does not.
        // The "--" test also shields the empty argument, for which find() and size() - 1 both give
        // the largest size_t and would compare equal.
        const bool emptyValue = argument->starts_with("--") && argument->find('=') == argument->size() - 1;
        // The empty value goes in before its name because the list is read from the back:
        // "--report=" becomes "", "--report", and CLI11 meets the name first.
        if (emptyValue) reversed.emplace_back();
        reversed.push_back(emptyValue ? argument->substr(0, argument->size() - 1) : *argument);
    }
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        // Starts from fresh options, so whatever else was on the command line has no effect on a
        // help request.
        CommandLineOptions help;
        help.help = true;
        return help;
    } catch (const CLI::ArgumentMismatch& mismatch) {
        // With every occurrence kept, the one mismatch left is a missing value; CLI11 puts the option's
        // name first ("--levels: 1 required N missing").
        const std::string what = mismatch.what();
        return UsageError{what.substr(0, what.find(':')) + " needs a value"};
    }
    CommandLineOptions options;
    // get_option() throws for a name that was not declared, so these names must match the flags in
    // Declare().
    const auto given = [&app](const char* flag) { return app.get_option(flag)->count() > 0; };
    options.headless = given("--headless");
    options.autoplay = given("--autoplay");
    options.realtime = given("--realtime");
    options.debugLog = given("--debug-log");
    options.resources = given("--resources");
    // Shape is checked before values: "--levels abc --foo" reports the unknown option, not the bad
    // number.
    std::string problem = ShapeProblem(app, declared);
    if (problem.empty()) problem = ValueProblem(declared, options);
    // Checked once the values are in, so the order of the two options on the command line does not
    // matter.
    if (problem.empty() && options.screenshotOn && !options.screenshotFile)
        problem = "--screenshot-on needs --screenshot";
    if (!problem.empty()) return UsageError{problem};
    return options;
}

// Uses the same declarations as the parser, so the help lists the options that are accepted.
// Nothing is parsed, and the list of readers is not needed.
std::string CommandLineHelp() {
    CLI::App app;
    Declare(app);
    return app.help();
}

} // namespace App
