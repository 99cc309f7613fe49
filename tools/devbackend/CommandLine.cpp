/*
 * Turns the program's arguments into options or a single usage error, and builds the help text.
 * The parser walks the arguments once, finds the value of an option after an equals sign or in the
 * next argument, and hands it to the reader for that option. Readers share one convention: they
 * return a problem as text, or an empty string after storing the value. The first problem ends the
 * parse, so options are returned only when the whole line is usable.
 */
#include "CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>

namespace DevBackend {
namespace {

std::string Quoted(const std::string& text) {
    // Dumping as JSON adds the quotes and escapes control characters, so a value containing a line
    // break still gives a message of one line.
    return Engine::Json(text).dump();
}

std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names)
        out += (out.empty() ? "" : ", ") + name;
    return out;
}

std::string ReadPort(const std::string& text, int& outPort) {
    int value = -1;
    const char* end = text.data() + text.size();
    const auto [stop, fault] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so the whole text has to be consumed:
    // "80a" stops early and is refused. "99999999999" sets the fault because it does not fit an
    // int, and 70000 fails the upper bound. 0 is accepted and asks for a free port.
    if (text.empty() || stop != end || fault != std::errc() || value < 0 || value > 65535)
        return "--port: " + Quoted(text) + " is not a port number (0 to 65535)";
    outPort = value;
    return {};
}

std::string ReadDelay(const std::string& text, double& outSeconds) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, fault] = std::from_chars(text.data(), end, value);
    // The range is written as a negated condition so that "nan", which from_chars can read, is
    // refused: comparisons with it are false. The limit in the message is plain text and has to be
    // changed together with MaxDelaySeconds.
    if (text.empty() || stop != end || fault != std::errc() || !(value > 0 && value <= MaxDelaySeconds))
        return "--delay: " + Quoted(text) + " is not a number of seconds (more than 0, at most 3600)";
    outSeconds = value;
    return {};
}

std::string ReadFile(const char* option, const std::string& text, std::string& outFile) {
    if (text.empty()) return std::string(option) + ": " + Quoted(text) + " is not a file name";
    outFile = text;
    return {};
}

std::string ReadFault(const std::string& text, std::vector<std::pair<std::string, FaultMode>>& outFaults) {
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos) return "--fault: " + Quoted(text) + " is not PATH=MODE";
    const std::string path = text.substr(0, equals);
    const std::string mode = text.substr(equals + 1);
    // Must precede the next statement, which dereferences the parsed mode without testing it.
    if (std::string problem = CheckFault(path, mode); !problem.empty()) return "--fault: " + problem;
    outFaults.emplace_back(path, *ParseFaultMode(mode));
    return {};
}

std::string ReadValue(const std::string& option, const std::string& value, Options& outOptions) {
    if (option == "--port") return ReadPort(value, outOptions.port);
    if (option == "--db") return ReadFile("--db", value, outOptions.database);
    if (option == "--settings") return ReadFile("--settings", value, outOptions.settings);
    if (option == "--delay") return ReadDelay(value, outOptions.delaySeconds);
    // Reached for --fault, since the caller has already let through just the options listed in
    // TakesValue. An option added to that list needs its own branch above, or its value would be
    // read as a fault.
    return ReadFault(value, outOptions.faults);
}

bool TakesValue(const std::string& option) {
    static const std::set<std::string> options{"--port", "--db", "--settings", "--delay", "--fault"};
    return options.contains(option);
}

} // namespace

std::variant<Options, UsageError> ParseCommandLine(const std::vector<std::string>& arguments,
                                                   const std::string& defaultSettings) {
    Options options;
    options.settings = defaultSettings;
    std::set<std::string> seen;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            // Parsing goes on after the help flag, so a bad argument later on the line still gives
            // a usage error.
            options.help = true;
            continue;
        }
        // Splits at the first equals sign. "--fault=PATH=MODE" thus leaves PATH=MODE as the value,
        // which ReadFault splits again. Without the sign, substr takes the whole argument as the
        // option.
        const std::size_t equals = argument.find('=');
        const std::string option = argument.substr(0, equals);
        if (!TakesValue(option)) {
            if (argument.starts_with('-')) return UsageError{"unknown option " + Quoted(option)};
            return UsageError{"unexpected argument " + Quoted(argument)};
        }
        // --fault is repeatable; every other option is taken once.
        if (option != "--fault" && !seen.insert(option).second)
            return UsageError{option + " is given more than once"};
        std::string value;
        // "--db=" counts as having a value, an empty one, which ReadFile then refuses. In the
        // other form an argument that is itself an option with a value is not consumed: "--port
        // --db x" reports that --port needs a value. Something like "-1" is taken, so ReadPort can
        // name it as out of range.
        if (equals != std::string::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size() &&
                   !TakesValue(arguments[i + 1].substr(0, arguments[i + 1].find('=')))) {
            // Advancing the index here keeps the loop from reading the value again as an argument
            // of its own.
            value = arguments[++i];
        } else {
            return UsageError{option + " needs a value"};
        }
        if (std::string problem = ReadValue(option, value, options); !problem.empty())
            return UsageError{problem};
    }
    return options;
}

std::string HelpText(const std::string& defaultSettings) {
    // The default port, database, paths and modes come from the code that uses them, so they
    // follow changes there. The delay limits and the default of 11 are plain text and must be
    // edited by hand.
    return "Usage: tov-devbackend [--port N] [--db FILE] [--settings FILE] [--fault PATH=MODE]... [--delay "
           "S]\n"
           "\n"
           "A local backend for the game: it registers devices, stores their reports in SQLite and\n"
           "hands out the remote settings, game settings and cross-promotions of a JSON file.\n"
           "Point the game at it with tov-game --backend-url http://127.0.0.1:PORT.\n"
           "\n"
           "Options:\n"
           "  --port N          port on 127.0.0.1, 0 to 65535; 0 picks a free one (default " +
           std::to_string(DefaultPort) +
           ")\n"
           "  --db FILE         SQLite database, created when missing (default " +
           DefaultDatabase +
           ")\n"
           "  --settings FILE   settings file, read again for every answer that uses it\n"
           "                    (default " +
           defaultSettings +
           ")\n"
           "  --fault PATH=MODE make a path fail from the start; repeatable\n"
           "                    PATH: " +
           Joined(FaultablePaths()) +
           "\n"
           "                    MODE: " +
           Joined(FaultModeNames()) +
           "\n"
           "  --delay S         seconds the delay fault waits, more than 0, at most 3600 (default 11)\n"
           "  -h, --help        print this help and exit\n"
           "\n"
           "Faults change at run time with POST /_fault (form fields path and mode; mode none\n"
           "clears it); GET /_fault lists those in force.\n"
           "\n"
           "Exit status: 0 after SIGINT or SIGTERM, 1 when the settings file, the database or the\n"
           "port cannot be used, 2 for a bad command line.\n";
}

} // namespace DevBackend
