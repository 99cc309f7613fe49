#pragma once
#include <httplib.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ChildProcess.h"

namespace DevBackendTests {

/// The built tov-devbackend, running on a free port of 127.0.0.1 as a child process.
class DevBackendProcess {
public:
    /// Starts it with --port 0 --db database and the arguments, and waits (at most 30 s) for the line
    /// that names its port; the test fails when that line does not come.
    DevBackendProcess(const std::string& database, const std::vector<std::string>& arguments = {});

    int port() const { return _port; }
    /// A client for the server that gives up after the time-out.
    std::unique_ptr<httplib::Client>
    Client(std::chrono::milliseconds timeout = std::chrono::seconds(20)) const;
    /// A form POST (the body as the game encodes it).
    httplib::Result Post(const std::string& path, const std::string& form) const;
    httplib::Result Get(const std::string& target) const;
    /// Waits (at most 30 s) until the output has a line holding text; the line, or empty.
    std::string WaitForLine(const std::string& text);
    /// Asks it to stop with SIGTERM and returns how it ended.
    AppTests::ChildProcess::Ending Stop();

private:
    AppTests::ChildProcess _process;
    std::string _output;
    int _port = -1;
};

/// One request the server kept: the player it names and its fields, as a JSON list of [name, value].
struct StoredRequest {
    std::optional<std::int64_t> playerId;
    std::string fields;
};

/// Reads the server's SQLite file directly.
class DatabaseFile {
public:
    explicit DatabaseFile(std::string file) : _file(std::move(file)) {}

    /// The requests kept for the path, oldest first.
    std::vector<StoredRequest> Requests(const std::string& path) const;
    /// The first column of the first row of a query with no parameters.
    std::string Scalar(const std::string& sql) const;
    /// Runs statements that change the file, as another program might.
    void Execute(const std::string& sql) const;

private:
    std::string _file;
};

} // namespace DevBackendTests
