/*
 * Starts a program with posix_spawn and collects what it writes through two pipes, one for output
 * and one for errors. The constructor leaves the parent with the read ends; ReadOutput and Finish
 * wait on them with poll and let Drain append to the texts in _ending. A descriptor of -1 marks a
 * pipe that has ended, and a _pid of -1 a child that is not there to signal or reap. Finish comes
 * last, since it reads both pipes to their end and reaps the child.
 */
#include "ChildProcess.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

#include <gtest/gtest.h>

extern char** environ;

namespace AppTests {
namespace {

using Clock = std::chrono::steady_clock;

std::vector<std::string> EnvironmentWith(const std::vector<std::string>& overrides) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry)
        entries.emplace_back(*entry);
    for (const std::string& entry : overrides) {
        // The prefix keeps the "=", so "A=1" replaces "A=0" but leaves "AB=2" alone. An override
        // must contain "=": without it the prefix is empty and matches all entries gathered so
        // far.
        const std::string prefix = entry.substr(0, entry.find('=') + 1);
        std::erase_if(entries, [&prefix](const std::string& kept) { return kept.starts_with(prefix); });
        entries.push_back(entry);
    }
    return entries;
}

// The pointers lead into the given strings, which must outlive them unchanged. The closing null
// marks the end of the array for posix_spawn.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

void ThrowIfFailed(int error, const std::string& what) {
    if (error != 0) throw std::system_error(error, std::system_category(), what);
}

std::array<int, 2> MakePipe() {
    std::array<int, 2> ends{};
    // O_CLOEXEC keeps these descriptors out of the started program; the copies that dup2 makes on
    // its standard output and error stay open.
    ThrowIfFailed(pipe2(ends.data(), O_CLOEXEC) == 0 ? 0 : errno, "pipe");
    return ends;
}

int MillisecondsUntil(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // Clamped at 0, because poll takes a negative timeout as waiting without limit.
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Appends what the pipe has to the text; closes the pipe at its end.
void Drain(int& pipe, std::string& text) {
    char buffer[4096];
    // One read of at most 4096 bytes, made after poll has reported the pipe, so it does not wait
    // for more.
    const ssize_t read = ::read(pipe, buffer, sizeof buffer);
    if (read > 0) {
        // An interrupted read changes nothing and is tried again after the next poll; other errors
        // count as the end of the pipe.
        text.append(buffer, static_cast<std::size_t>(read));
    } else if (read == 0 || errno != EINTR) {
        close(pipe);
        pipe = -1;
    }
}

} // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                           const std::vector<std::string>& environment) {
    const std::array<int, 2> output = MakePipe();
    const std::array<int, 2> errors = MakePipe();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errors[1], STDERR_FILENO);

    std::vector<std::string> argumentTexts{program};
    argumentTexts.insert(argumentTexts.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environmentTexts = EnvironmentWith(environment);
    const std::vector<char*> argv = Pointers(argumentTexts);
    const std::vector<char*> envp = Pointers(environmentTexts);
    // posix_spawn returns its error number instead of setting errno, and takes the program as a
    // path without searching PATH.
    const int spawned = posix_spawn(&_pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent gives up its write ends; while it held them, the read ends would never report the
    // end of the output.
    close(output[1]);
    close(errors[1]);
    _output = output[0];
    _errors = errors[0];
    if (spawned != 0) _pid = -1;
    ThrowIfFailed(spawned, "cannot start " + program);
}

ChildProcess::~ChildProcess() {
    if (_pid > 0) {
        kill(_pid, SIGKILL);
        waitpid(_pid, nullptr, 0);
    }
    if (_output >= 0) close(_output);
    if (_errors >= 0) close(_errors);
}

std::string ChildProcess::ReadOutput(std::chrono::milliseconds limit) {
    if (_output < 0) return {};
    pollfd watch{_output, POLLIN, 0};
    if (poll(&watch, 1, static_cast<int>(limit.count())) <= 0) return {};
    const std::size_t before = _ending.output.size();
    Drain(_output, _ending.output);
    // The text stays in _ending for Finish, and only the part added by this call is returned.
    return _ending.output.substr(before);
}

void ChildProcess::Signal(int signal) {
    if (_pid > 0) kill(_pid, signal);
}

ChildProcess::Ending ChildProcess::Finish(std::chrono::milliseconds limit) {
    const Clock::time_point deadline = Clock::now() + limit;
    bool killed = false;
    // Both pipes are watched together: reading one to its end first could block for good once the
    // child fills the other and stops.
    while (_output >= 0 || _errors >= 0) {
        // poll skips the negative descriptor of a pipe already at its end.
        pollfd watch[2] = {{_output, POLLIN, 0}, {_errors, POLLIN, 0}};
        const int ready = poll(watch, 2, killed ? -1 : MillisecondsUntil(deadline));
        // The next round computes the timeout from the deadline again, so interruptions do not
        // lengthen the limit.
        if (ready < 0 && errno == EINTR) continue;
        ThrowIfFailed(ready < 0 ? errno : 0, "poll");
        if (ready == 0) {
            ADD_FAILURE() << "the child ran past " << limit.count() << " ms and was killed";
            kill(_pid, SIGKILL);
            killed = true;
            continue;
        }
        // Tests for any event, not just POLLIN, since a closed pipe may report POLLHUP alone and
        // still has to be drained and closed.
        if (watch[0].revents != 0) Drain(_output, _ending.output);
        if (watch[1].revents != 0) Drain(_errors, _ending.errors);
    }
    int status = 0;
    while (waitpid(_pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Keeps the destructor and Signal from reaching a process id that the system may have given to
    // another process.
    _pid = -1;
    // Exit status 3 gives 3, and a child ended by SIGKILL gives -9.
    _ending.status = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    return _ending;
}

ChildProcess::Ending RunToEnd(const std::string& program, const std::vector<std::string>& arguments,
                              const std::vector<std::string>& environment) {
    ChildProcess child(program, arguments, environment);
    return child.Finish(std::chrono::seconds(60));
}

} // namespace AppTests
