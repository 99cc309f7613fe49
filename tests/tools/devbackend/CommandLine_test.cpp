/*
 * Runs the server program with command lines that must end it, and compares exit status, error
 * text and output. Status 2 means the command line could not be understood, 1 that the port or
 * database could not be used, 0 that help was printed. The last test also keeps one server
 * running, because it needs a port that is really taken.
 */
#include <gtest/gtest.h>

#include "DevBackendProcess.h"
#include "app/ChildProcess.h"
#include "app/TempFolder.h"

namespace DevBackendTests {
namespace {

TEST(DevBackendCommandLine, ABadCommandLineExits2WithOneLineNamingTheOptionAndValue) {
    struct Case {
        std::vector<std::string> arguments;
        std::string line;
    };
    // The expected lines leave out the program name and the hint at --help, which the loop adds.
    // In {"--db", "--port", "0"} the next option must not be taken as the database name, so --db
    // counts as having no value.
    const std::vector<Case> cases{
        {{"--port", "http"}, "--port: \"http\" is not a port number (0 to 65535)"},
        {{"--port=70000"}, "--port: \"70000\" is not a port number (0 to 65535)"},
        {{"--port", "1", "--port", "2"}, "--port is given more than once"},
        {{"--db"}, "--db needs a value"},
        {{"--db", "--port", "0"}, "--db needs a value"},
        {{"--settings="}, "--settings: \"\" is not a file name"},
        {{"--fault", "initialize"}, "--fault: \"initialize\" is not PATH=MODE"},
        {{"--fault", "start=refuse"},
         "--fault: \"start\" is not a path (initialize, performance, sessionEnd, "
         "watchAd, updatePlayerAdjustAttributes, getPromotion, click)"},
        {{"--fault", "click=slow"},
         "--fault: \"slow\" is not a fault mode (refuse, delay, http500, "
         "malformed-json, wrong-types, missing-keys, huge-body, none)"},
        {{"--delay", "0"}, "--delay: \"0\" is not a number of seconds (more than 0, at most 3600)"},
        {{"--verbose"}, "unknown option \"--verbose\""},
        {{"serve"}, "unexpected argument \"serve\""},
    };
    for (const Case& c : cases) {
        const auto ending = AppTests::RunToEnd(TOV_DEVBACKEND_PATH, c.arguments);
        EXPECT_EQ(ending.status, 2) << c.line;
        EXPECT_EQ(ending.errors, "tov-devbackend: " + c.line + " (see --help)\n");
        EXPECT_EQ(ending.output, "");
    }
}

TEST(DevBackendCommandLine, HelpListsEveryOptionAndExits0) {
    const auto ending = AppTests::RunToEnd(TOV_DEVBACKEND_PATH, {"--help"});
    EXPECT_EQ(ending.status, 0);
    for (const char* text : {"--port N", "--db FILE", "--settings FILE", "--fault PATH=MODE", "--delay S",
                             "--help", "POST /_fault", "Exit status"})
        EXPECT_NE(ending.output.find(text), std::string::npos) << text;
}

TEST(DevBackendCommandLine, APortOrDatabaseThatCannotBeUsedStopsTheStartWithOneLine) {
    AppTests::TempFolder folder;
    // The constructor returns after the listening line, so the port is already taken when the
    // second server tries it. This object has to outlive that attempt.
    DevBackendProcess running(folder.path() + "/first.sqlite");
    const std::string port = std::to_string(running.port());
    // The second server gets a database file of its own, which leaves the port as the one thing in
    // dispute.
    const auto busy =
        AppTests::RunToEnd(TOV_DEVBACKEND_PATH, {"--port", port, "--db", folder.path() + "/second.sqlite"});
    EXPECT_EQ(busy.status, 1);
    EXPECT_EQ(busy.errors, "tov-devbackend: cannot listen on 127.0.0.1:" + port + "\n");

    // The folder "missing" is not created, and SQLite creates a database file but not the folders
    // above it. Port 0 lets the system pick a free port, so the port cannot be what fails.
    const std::string missingFolder = folder.path() + "/missing/backend.sqlite";
    const auto unopened = AppTests::RunToEnd(TOV_DEVBACKEND_PATH, {"--port", "0", "--db", missingFolder});
    EXPECT_EQ(unopened.status, 1);
    EXPECT_EQ(unopened.errors, "tov-devbackend: " + missingFolder +
                                   ": cannot open the database: unable to open database file\n");
}

} // namespace
} // namespace DevBackendTests
