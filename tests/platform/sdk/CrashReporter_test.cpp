/*
 * Tests the breadcrumb trail and the crash log, using real fatal signals. Breadcrumbs are state
 * shared by the whole process, so the fixture clears them before and after each test. Crashes
 * happen in a forked child: the child installs the reporter and dies, then the parent checks its
 * exit status and reads the log from the data folder they share. Memory changed in the child never
 * reaches the parent; the file and the status are the only results.
 */
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/sdk/CrashReporter.h"
#include "runtime/logging/TovLog.h"
#include "support/EngineTest.h"

using Engine::CrashReporter;
using Tovane::Logging::DebugLevels;
using Tovane::Logging::TovLog;

namespace {

class CrashReporterTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        CrashReporter::ClearBreadcrumbs();
    }
    void TearDown() override {
        TovLog::IsDebugModeOn = false;
        CrashReporter::ClearBreadcrumbs();
        EngineTest::TearDown();
        std::filesystem::remove_all(dataDir); // crash logs written here
    }

    /// Runs body in a child process that installs the reporter first; the child's exit status.
    int RunChildWithReporter(const std::function<void()>& body) {
        // Flushes buffered output first; otherwise the child would inherit a copy of it and could
        // print it a second time.
        std::fflush(nullptr);
        pid_t child = fork();
        if (child == 0) {
            rlimit noCore{0, 0};
            // The crashes are intended, so the child is kept from leaving core files behind.
            setrlimit(RLIMIT_CORE, &noCore);
            CrashReporter::Install();
            body();
            // Ends the child at once, without exit handlers or the rest of the test run, which
            // belong to the parent.
            _exit(0); // did not crash
        }
        int status = 0;
        // Waits for the child to end, so the log is complete before the caller reads it.
        waitpid(child, &status, 0);
        return status;
    }

    // A file that does not exist gives an empty string, which is how a test sees that no log was
    // written.
    std::string ReadCrashLog() const {
        std::ifstream file(dataDir + "/" + CrashReporter::CrashLogFileName);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
};

// The sanitizer is switched off here so that it does not report the write in place of the signal,
// and volatile keeps the compiler from dropping the store.
__attribute__((no_sanitize("undefined"))) void WriteThroughNull() {
    volatile int* nowhere = nullptr;
    *nowhere = 1;
}

TEST_F(CrashReporterTest, KeepsTheLastBreadcrumbsOldestFirst) {
    for (int i = 0; i < 70; ++i)
        CrashReporter::LeaveBreadcrumb("b" + std::to_string(i));
    std::vector<std::string> kept = CrashReporter::Breadcrumbs();
    ASSERT_EQ(kept.size(), CrashReporter::BreadcrumbCapacity);
    // With 70 left and the last 64 kept, the first six, b0 to b5, are gone.
    EXPECT_EQ(kept.front(), "b6");
    EXPECT_EQ(kept.back(), "b69");
}

TEST_F(CrashReporterTest, CutsBreadcrumbsLongerThanTheLimit) {
    CrashReporter::LeaveBreadcrumb(std::string(CrashReporter::BreadcrumbMaxLength + 10, 'x'));
    EXPECT_EQ(CrashReporter::Breadcrumbs().at(0), std::string(CrashReporter::BreadcrumbMaxLength, 'x'));
}

TEST_F(CrashReporterTest, InstallPointsTheCrashLogIntoTheDataFolder) {
    CrashReporter::Install();
    EXPECT_EQ(CrashReporter::crashLogPath(), dataDir + "/crash.log");
}

TEST_F(CrashReporterTest, FatalSignalWritesLoggedBreadcrumbsAndKillsTheProcessWithThatSignal) {
    struct Case {
        const char* name;
        int signal;
        std::function<void()> crash;
    };
    const std::vector<Case> cases = {
        {"SIGSEGV", SIGSEGV, WriteThroughNull},
        {"SIGABRT", SIGABRT, [] { std::abort(); }},
    };
    for (const Case& test : cases) {
        // Both cases write to the same path, so a log left by the first could otherwise pass for
        // the second's.
        std::remove((dataDir + "/crash.log").c_str());
        int status = RunChildWithReporter([&] {
            TovLog::IsDebugModeOn = true;
            TovLog game("Game", DebugLevels::Info);
            TovLog("Quiet", DebugLevels::Debug).Info("not a breadcrumb");
            for (int i = 0; i < 66; ++i)
                game.Info("step " + std::to_string(i));
            test.crash();
        });
        ASSERT_TRUE(WIFSIGNALED(status)) << test.name << " status " << status;
        EXPECT_EQ(WTERMSIG(status), test.signal) << test.name;

        std::string expected = std::string("Fatal signal: ") + test.name + "\nBreadcrumbs, oldest first:\n";
        // Of 66 steps the last 64 remain, so the log begins at step 2 and ends at step 65.
        for (int i = 2; i < 66; ++i)
            expected += "[Game] : step " + std::to_string(i) + "\n";
        EXPECT_EQ(ReadCrashLog(), expected) << test.name;
    }
}

TEST_F(CrashReporterTest, NoCrashLogWithoutACrash) {
    int status = RunChildWithReporter([] { CrashReporter::LeaveBreadcrumb("fine"); });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_TRUE(ReadCrashLog().empty());
}

} // namespace
