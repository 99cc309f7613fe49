#pragma once
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "Faults.h"

namespace DevBackend {

constexpr int DefaultPort = 8080;
constexpr const char* DefaultDatabase = "devbackend.sqlite";
/// Past the longest time-out the game sets on a backend call (10 s).
constexpr double DefaultDelaySeconds = 11;
constexpr double MaxDelaySeconds = 3600;

/// What a usable command line asks for.
struct Options {
    /// --help or -h: print the help and run nothing.
    bool help = false;
    int port = DefaultPort;
    std::string database = DefaultDatabase;
    std::string settings;
    double delaySeconds = DefaultDelaySeconds;
    /// --fault PATH=MODE, in the order given; a later one for the same path wins.
    std::vector<std::pair<std::string, FaultMode>> faults;
};

/// A command line that cannot be used, as one line naming the option and the value at fault.
struct UsageError {
    std::string line;
};

/// Reads the arguments after the program name; each option takes its value as the next argument or
/// after "=". defaultSettings is the settings file used without --settings.
std::variant<Options, UsageError> ParseCommandLine(const std::vector<std::string>& arguments,
                                                   const std::string& defaultSettings);

/// The text --help prints.
std::string HelpText(const std::string& defaultSettings);

} // namespace DevBackend
