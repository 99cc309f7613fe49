#pragma once
#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

namespace AppTests {

/// A program run as a child process, its standard output and error read through pipes, its
/// standard input empty.
class ChildProcess {
public:
    struct Ending {
        /// The exit status, or minus the signal that ended the child.
        int status = 0;
        /// Everything the child wrote to standard output, including what ReadOutput returned.
        std::string output;
        std::string errors;
    };

    /// Starts the program. Environment entries "NAME=value" are set over the test's own environment
    /// (an empty value reads as unset to the program). Throws std::system_error when it cannot start.
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                 const std::vector<std::string>& environment = {});
    /// Kills and reaps a child that is still running.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    /// Waits at most the limit for standard output to have something, and returns what it has:
    /// empty when the output has ended or the limit passed.
    std::string ReadOutput(std::chrono::milliseconds limit);
    /// Sends the signal to the child while it runs.
    void Signal(int signal);
    /// Reads both outputs to their end and reaps the child. A child still running at the limit is
    /// killed and the test fails.
    Ending Finish(std::chrono::milliseconds limit);

private:
    pid_t _pid = -1;
    int _output = -1;
    int _errors = -1;
    Ending _ending;
};

/// Runs the program to its end (at most 60 s).
ChildProcess::Ending RunToEnd(const std::string& program, const std::vector<std::string>& arguments,
                              const std::vector<std::string>& environment = {});

} // namespace AppTests
