#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <system_error>
#include <utility>

#include <CLI/CLI.hpp>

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
    std::string description;
    ValueReader read;
};

std::string FormatNumber(double value) {
    char text[32];
    char* end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

std::string SecondsRange(bool zeroAllowed) {
    return (zeroAllowed ? "0 or more" : "more than 0") + std::string(", at most ") + FormatNumber(MaxSeconds);
}

// Reads a number that inRange accepts; the line saying why not otherwise.
template <class InRange>
std::string ReadNumber(const std::string& option, const std::string& text, const std::string& range,
                       InRange inRange, double& outValue) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, fault] = std::from_chars(text.data(), end, value);
    if (stop != end || fault == std::errc::invalid_argument || std::isnan(value))
        return option + ": " + Quoted(text) + " is not a number";
    if (fault == std::errc::result_out_of_range || !inRange(value))
        return option + ": " + Quoted(text) + " is out of range (" + range + ")";
    outValue = value;
    return {};
}

std::string ReadSeconds(const std::string& option, const std::string& text, double& outSeconds,
                        bool zeroAllowed = false) {
    return ReadNumber(
        option, text, SecondsRange(zeroAllowed),
        [zeroAllowed](double value) { return (zeroAllowed ? value >= 0 : value > 0) && value <= MaxSeconds; },
        outSeconds);
}

std::string ReadFile(const std::string& option, const std::string& text,
                     std::optional<std::string>& outFile) {
    if (text.empty()) return option + ": " + Quoted(text) + " is not a file name";
    outFile = text;
    return {};
}

std::string ReadFolder(const std::string& option, const std::string& text,
                       std::optional<std::string>& outFolder) {
    if (text.empty()) return option + ": " + Quoted(text) + " is not a folder name";
    outFolder = text;
    return {};
}

bool HasHostAfter(const std::string& text, std::string_view scheme) {
    return text.size() > scheme.size() && text.starts_with(scheme);
}

std::string ReadBackendUrl(const std::string& option, const std::string& text,
                           std::optional<std::string>& outUrl) {
    if (!text.empty() && !HasHostAfter(text, "http://") && !HasHostAfter(text, "https://"))
        return option + ": " + Quoted(text) + " is not an http:// or https:// address";
    outUrl = text;
    return {};
}

std::string ReadLevels(const std::string& option, const std::string& text, int& outLevels) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, fault] = std::from_chars(text.data(), end, value);
    if (stop != end || fault == std::errc::invalid_argument)
        return option + ": " + Quoted(text) + " is not a whole number";
    if (fault == std::errc::result_out_of_range || value < 1 || value > MaxLevels)
        return option + ": " + Quoted(text) + " is out of range (1 to " + std::to_string(MaxLevels) + ")";
    outLevels = value;
    return {};
}

std::string ReadSkill(const std::string& option, const std::string& text, float& outSkill) {
    double value = 0;
    std::string problem = ReadNumber(
        option, text, "0 to 1", [](double v) { return v >= 0 && v <= 1; }, value);
    if (problem.empty()) outSkill = static_cast<float>(value);
    return problem;
}

std::vector<ValueOption> ValueOptions() {
    return {
        {"--seconds", "N",
         "Simulated seconds the demo runs: " + SecondsRange(false) + " (default " +
             FormatNumber(DefaultSeconds) + ")",
         [](const std::string& option, const std::string& text, CommandLineOptions& outOptions) {
             return ReadSeconds(option, text, outOptions.seconds);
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
         "(default: $TOV_BACKEND_URL, else backendUrl in assets/config/app.json);\n"
         "the demo sends no requests",
         [](const std::string& option, const std::string& text, CommandLineOptions& outOptions) {
             return ReadBackendUrl(option, text, outOptions.backendUrl);
         }},
        {"--screenshot", "FILE",
         "Draw the demo (offscreen without a display), write the frame drawn at\n"
         "--at seconds to this PNG file and exit",
         [](const std::string& option, const std::string& text, CommandLineOptions& outOptions) {
             return ReadFile(option, text, outOptions.screenshotFile);
         }},
        {"--at", "SECONDS",
         "Seconds into the run for --screenshot: " + SecondsRange(true) + " (default " +
             FormatNumber(DefaultScreenshotAt) + ")",
         [](const std::string& option, const std::string& text, CommandLineOptions& outOptions) {
             return ReadSeconds(option, text, outOptions.screenshotAt, true);
         }},
        {"--levels", "N", "With --autoplay: runs to play, 1 to " + std::to_string(MaxLevels) + " (default 1)",
         [](const std::string& option, const std::string& text, CommandLineOptions& outOptions) {
             return ReadLevels(option, text, outOptions.levels);
         }},
        {"--skill", "S", "With --autoplay: the player's skill, 0 (poor aim, slow) to 1 (default 1)",
         [](const std::string& option, const std::string& text, CommandLineOptions& outOptions) {
             return ReadSkill(option, text, outOptions.skill);
         }},
    };
}

using DeclaredOptions = std::vector<std::pair<CLI::Option*, ValueReader>>;

// Values are taken as plain text and read here rather than by CLI11, so that every fault becomes
// one line naming the option and the value.
DeclaredOptions Declare(CLI::App& app) {
    app.name("tov-game");
    app.description("tov-game: a 3D arcade game for phones and its framework. For now it runs a demo:\n"
                    "with a display, a drawn scene in a window until the window is closed; without one,\n"
                    "a headless engine demo of objects, routines and events on a simulated clock at 60\n"
                    "frames a second, printed as they happen.");
    app.footer("Exit status: 0 when the demo ran (the headless one: when it saw its three crates spawn,\n"
               "which takes 1.5 s; --screenshot: when the file was written), 1 when it did not or the\n"
               "data folder cannot be used, 2 for a bad command line.");
    // Unknown arguments are left over rather than thrown, to be reported in the same words as the rest.
    app.allow_extras();
    app.add_flag("--autoplay")
        ->description("Let the autoplay player play the game headless, one line per run\n"
                      "(with --screenshot: draw it and write the frame at --at seconds)");
    app.add_flag("--resources")
        ->description("With --autoplay: when the main menu first shows, and after each run a line of\n"
                      "resident memory and the engine's live objects, routines, event subscriptions,\n"
                      "pooled objects and tweens");
    DeclaredOptions declared;
    for (const ValueOption& option : ValueOptions()) {
        // Every occurrence is kept, so that a repeated option is reported rather than one of them dropped.
        CLI::Option* added = app.add_option(option.name)
                                 ->description(option.description)
                                 ->type_name(option.valueName)
                                 ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
        declared.emplace_back(added, option.read);
    }
    return declared;
}

// The value as typed; CLI11 keeps no result for an empty value.
std::optional<std::string> TextOf(const CLI::Option& option) {
    if (option.count() == 0) return std::nullopt;
    return option.results().empty() ? std::string() : option.results().front();
}

// "--seconds --data-dir x" gives --seconds the text "--data-dir"; saying the value is missing is the
// useful answer.
bool IsOptionName(const CLI::App& app, const std::string& text) {
    return text.starts_with('-') && app.get_option_no_throw(text.substr(0, text.find('='))) != nullptr;
}

std::string ShapeProblem(const CLI::App& app, const DeclaredOptions& declared) {
    for (const auto& [option, read] : declared) {
        if (option->count() > 1) return option->get_name() + " is given more than once";
        if (const auto text = TextOf(*option); text && IsOptionName(app, *text))
            return option->get_name() + " needs a value";
    }
    const std::vector<std::string> extras = app.remaining();
    if (extras.empty()) return {};
    const std::string& first = extras.front();
    if (first.size() > 1 && first.starts_with('-') && first != "--")
        return "unknown option " + Quoted(first.substr(0, first.find('=')));
    return "unexpected argument " + Quoted(first);
}

std::string ValueProblem(const DeclaredOptions& declared, CommandLineOptions& outOptions) {
    for (const auto& [option, read] : declared) {
        const auto text = TextOf(*option);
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
        const bool emptyValue = argument->starts_with("--") && argument->find('=') == argument->size() - 1;
        if (emptyValue) reversed.emplace_back();
        reversed.push_back(emptyValue ? argument->substr(0, argument->size() - 1) : *argument);
    }
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        CommandLineOptions help;
        help.help = true;
        return help;
    } catch (const CLI::ArgumentMismatch& mismatch) {
        // With every occurrence kept, the one mismatch left is a missing value; CLI11 puts the option's
        // name first ("--seconds: 1 required N missing").
        const std::string what = mismatch.what();
        return UsageError{what.substr(0, what.find(':')) + " needs a value"};
    }
    CommandLineOptions options;
    options.autoplay = app.get_option("--autoplay")->count() > 0;
    options.resources = app.get_option("--resources")->count() > 0;
    std::string problem = ShapeProblem(app, declared);
    if (problem.empty()) problem = ValueProblem(declared, options);
    if (!problem.empty()) return UsageError{problem};
    return options;
}

std::string CommandLineHelp() {
    CLI::App app;
    Declare(app);
    return app.help();
}

} // namespace App
