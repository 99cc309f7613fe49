/*
 * Starts the server as a child process, learns its port from its output, sends it requests, and
 * looks into its SQLite file from outside. The constructor has to see the listening line before a
 * client can be made, since the port is chosen by the system. Output read from the child gathers
 * in one buffer, which WaitForLine uses up from the front. The database helpers open and close
 * their own connection on each call, so they hold nothing between calls.
 */
#include "DevBackendProcess.h"

#include <sqlite3.h>

#include <csignal>

#include <gtest/gtest.h>

namespace DevBackendTests {
namespace {

using namespace std::chrono_literals;

constexpr const char* ListeningText = "listening on http://127.0.0.1:";

// The caller's arguments follow the fixed ones. A second --port would be refused as given more
// than once, so a caller cannot choose the port this way.
std::vector<std::string> StartArguments(const std::string& database,
                                        const std::vector<std::string>& arguments) {
    std::vector<std::string> all{"--port", "0", "--db", database};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return all;
}

} // namespace

DevBackendProcess::DevBackendProcess(const std::string& database, const std::vector<std::string>& arguments)
    : _process(TOV_DEVBACKEND_PATH, StartArguments(database, arguments)) {
    const std::string line = WaitForLine(ListeningText);
    // An empty line means that the output ended or 30 s passed. The port then stays -1, and the
    // object still exists, so the test goes on with a recorded failure.
    if (line.empty()) {
        ADD_FAILURE() << "no listening line; output so far: " << _output;
        return;
    }
    // The number starts right behind the text, and std::stoi stops at the first character that is
    // not a digit.
    _port = std::stoi(line.substr(line.find(ListeningText) + std::string(ListeningText).size()));
}

// Each call makes a new client. The time-out applies to connecting, reading and writing
// separately, so a whole request can take longer than that.
std::unique_ptr<httplib::Client> DevBackendProcess::Client(std::chrono::milliseconds timeout) const {
    auto client = std::make_unique<httplib::Client>("127.0.0.1", _port);
    client->set_connection_timeout(timeout);
    client->set_read_timeout(timeout);
    client->set_write_timeout(timeout);
    return client;
}

httplib::Result DevBackendProcess::Post(const std::string& path, const std::string& form) const {
    return Client()->Post(path, form, "application/x-www-form-urlencoded");
}

httplib::Result DevBackendProcess::Get(const std::string& target) const {
    return Client()->Get(target);
}

// Text left over from earlier reads is searched first. The line found and all before it are
// dropped, so lines must be awaited in the order the server prints them.
std::string DevBackendProcess::WaitForLine(const std::string& text) {
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    for (;;) {
        std::size_t found = _output.find(text);
        const std::size_t end = found == std::string::npos ? found : _output.find('\n', found);
        // A line whose end has not arrived yet counts as not found, and reading goes on.
        if (end != std::string::npos) {
            // With "up\nGET /a 200\n" and the text "GET", found is 3, end 13 and start 2, so the
            // line is the 10 characters from 3, and 14 characters are erased.
            const std::size_t start = _output.rfind('\n', found);
            const std::size_t from = start == std::string::npos ? 0 : start + 1;
            const std::string line = _output.substr(from, end - from);
            _output.erase(0, end + 1);
            return line;
        }
        // The time left is worked out anew on each turn, so a steady trickle of output cannot
        // stretch the wait.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left <= 0ms) return {};
        const std::string more = _process.ReadOutput(left);
        if (more.empty()) return {};
        _output += more;
    }
}

AppTests::ChildProcess::Ending DevBackendProcess::Stop() {
    _process.Signal(SIGTERM);
    return _process.Finish(30s);
}

std::vector<StoredRequest> DatabaseFile::Requests(const std::string& path) const {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(_file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK) << _file;
    sqlite3_stmt* select = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT player_id, fields FROM requests WHERE path = ?1 ORDER BY id", -1,
                                 &select, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_bind_text(select, 1, path.c_str(), -1, SQLITE_TRANSIENT);
    std::vector<StoredRequest> out;
    while (sqlite3_step(select) == SQLITE_ROW) {
        StoredRequest request;
        // A NULL player stays an empty optional, which keeps it apart from a player with id 0.
        if (sqlite3_column_type(select, 0) != SQLITE_NULL) request.playerId = sqlite3_column_int64(select, 0);
        request.fields = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
        out.push_back(request);
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    return out;
}

std::string DatabaseFile::Scalar(const std::string& sql) const {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(_file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK) << _file;
    sqlite3_stmt* select = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &select, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    std::string value;
    // No row and a NULL value both give an empty string. Numbers come back as text, so a count of
    // 2 is "2".
    if (sqlite3_step(select) == SQLITE_ROW && sqlite3_column_type(select, 0) != SQLITE_NULL)
        value = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    sqlite3_finalize(select);
    sqlite3_close(db);
    return value;
}

void DatabaseFile::Execute(const std::string& sql) const {
    sqlite3* db = nullptr;
    // Without SQLITE_OPEN_CREATE a file that does not exist is an error here and is not created.
    EXPECT_EQ(sqlite3_open_v2(_file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK) << _file;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

} // namespace DevBackendTests
