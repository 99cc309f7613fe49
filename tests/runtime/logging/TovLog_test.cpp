/*
 * Checks what TovLog writes to the console and leaves as crash-report breadcrumbs, depending on
 * the static debug switch, the logger's own level and the level of the message. Each test logs
 * through a TovLog and reads the result back from the ConsoleCapture in the fixture or from
 * CrashReporter's breadcrumb list. The switch and the breadcrumbs are static state that outlives a
 * test, so the fixture sets both up before a test and resets both after it. Captured console lines
 * pile up within a test, so the loops that run several cases clear the capture first.
 */
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/sdk/CrashReporter.h"
#include "runtime/logging/TovLog.h"
#include "support/ConsoleCapture.h"

using Engine::CrashReporter;
using Engine::LogChannel;
using Tovane::Logging::DebugLevels;
using Tovane::Logging::TovLog;

namespace {

// The capture is a member, so a new one starts with each test, because gtest builds a fresh
// fixture object per test.
class TovLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        TovLog::IsDebugModeOn = true;
        CrashReporter::ClearBreadcrumbs();
    }
    void TearDown() override {
        TovLog::IsDebugModeOn = false;
        CrashReporter::ClearBreadcrumbs();
    }

    TestSupport::ConsoleCapture console;
};

// Calls each operation once with a text naming it.
void CallEveryOperation(const TovLog& log) {
    log.Debug("debug");
    log.Info("info");
    log.Warning("warning");
    log.Exception("exception");
    log.Error("error");
    log.Crashlytics(1, "crashlytics");
    log.Special("special");
}

// Drops the channel and keeps the order of writing, so a whole run of CallEveryOperation can be
// compared with one list.
std::vector<std::string> Texts(const TestSupport::ConsoleCapture& console) {
    std::vector<std::string> texts;
    for (const auto& line : console.lines())
        texts.push_back(line.text);
    return texts;
}

TEST_F(TovLogTest, NothingIsWrittenOrLeftAsBreadcrumbWhileDebugModeIsOff) {
    // Undoes what SetUp switched on. The loop then shows that no logger level, not even None or
    // Special, gets a message past the switch.
    TovLog::IsDebugModeOn = false;
    for (DebugLevels level :
         {DebugLevels::None, DebugLevels::Debug, DebugLevels::Info, DebugLevels::Error, DebugLevels::Special})
        CallEveryOperation(TovLog("A", level));
    EXPECT_TRUE(console.lines().empty());
    EXPECT_TRUE(CrashReporter::Breadcrumbs().empty());
}

// The levels form a rising threshold, except for Special messages, which appear on a Special
// logger alone. A None logger therefore shows the other six messages but not "special", and a
// Special logger hides even errors.
TEST_F(TovLogTest, EachLevelShowsExactlyTheMessagesAtOrAboveIt) {
    struct Case {
        DebugLevels level;
        std::vector<std::string> shown;
    };
    // Debug lines carry an extra "[DEBUG] " in front of the name. The Crashlytics line ranks with
    // errors: it is still shown at level Error.
    const std::string d = "[DEBUG] [A] : debug", i = "[A] : info", w = "[A] : warning", x = "[A] : exception",
                      e = "[A] : error", c = "[A] : [CrashlyticsIssue: #1] : crashlytics",
                      s = "[A] : special";
    const std::vector<Case> cases = {
        {DebugLevels::None, {d, i, w, x, e, c}},
        {DebugLevels::Debug, {d, i, w, x, e, c}},
        {DebugLevels::Info, {i, w, x, e, c}},
        {DebugLevels::Warning, {w, x, e, c}},
        {DebugLevels::Exception, {x, e, c}},
        {DebugLevels::Error, {e, c}},
        {DebugLevels::Special, {s}},
    };
    for (const Case& test : cases) {
        console.Clear();
        CallEveryOperation(TovLog("A", test.level));
        EXPECT_EQ(Texts(console), test.shown) << "logger level " << static_cast<int>(test.level);
    }
}

TEST_F(TovLogTest, EachMessageLevelGoesToItsConsoleChannel) {
    TovLog log("A", DebugLevels::None);
    struct Case {
        std::function<void()> call;
        LogChannel channel;
        std::string text;
    };
    // The level is None so that these five calls pass the filter. Debug has no channel of its own
    // and shares Warning, where its "[DEBUG] " mark tells it apart.
    const std::vector<Case> cases = {
        {[&] { log.Debug("x"); }, LogChannel::Warning, "[DEBUG] [A] : x"},
        {[&] { log.Info("x"); }, LogChannel::Info, "[A] : x"},
        {[&] { log.Warning("x"); }, LogChannel::Warning, "[A] : x"},
        {[&] { log.Exception("x"); }, LogChannel::Exception, "[A] : x"},
        {[&] { log.Error("x"); }, LogChannel::Error, "[A] : x"},
    };
    for (const Case& test : cases) {
        console.Clear();
        test.call();
        ASSERT_EQ(console.lines().size(), 1u);
        EXPECT_EQ(console.lines()[0].channel, test.channel) << test.text;
        EXPECT_EQ(console.lines()[0].text, test.text);
    }
    console.Clear();
    // The public level field can be changed on a live logger. At level None the Special call would
    // write nothing, and the size check below would fail.
    log.DebugLevel = DebugLevels::Special;
    log.Special("x");
    ASSERT_EQ(console.lines().size(), 1u);
    EXPECT_EQ(console.lines()[0].channel, LogChannel::Error);
}

TEST_F(TovLogTest, LineHoldsBracketedNameAndPrefixBeforeTheColon) {
    struct Case {
        std::string name;
        std::string prefix;
        std::string line;
    };
    // The name brings its own trailing blank, while the prefix adds none before the colon: "[A] "
    // + "[P]" + ": x" gives "[A] [P]: x". An empty name or prefix leaves out its brackets too.
    const std::vector<Case> cases = {
        {"A", "", "[A] : x"},
        {"A", "P", "[A] [P]: x"},
        {"", "", ": x"},
        {"", "P", "[P]: x"},
    };
    for (const Case& test : cases) {
        console.Clear();
        TovLog log; // set up empty, then named, as several components do
        log.SetComponentName(test.name);
        log.DebugLevel = DebugLevels::Warning;
        log.Warning("x", test.prefix);
        EXPECT_EQ(console.On(LogChannel::Warning), std::vector<std::string>{test.line});
    }
}

TEST_F(TovLogTest, ComponentNameReadsBracketedWithTrailingBlankOrEmpty) {
    TovLog log("A", DebugLevels::Info);
    EXPECT_EQ(log.ComponentName(), "[A] ");
    log.SetComponentName("");
    EXPECT_EQ(log.ComponentName(), "");
}

TEST_F(TovLogTest, CrashlyticsWritesTheIssueNumberBeforeTheText) {
    TovLog("A", DebugLevels::Error).Crashlytics(7, "x");
    EXPECT_EQ(console.On(LogChannel::Error), std::vector<std::string>{"[A] : [CrashlyticsIssue: #7] : x"});
}

TEST_F(TovLogTest, OnlyLoggersAboveDebugLeaveTheirShownLinesAsBreadcrumbs) {
    // Q shows both of its lines on the console, and N shows its error, yet neither leaves a
    // breadcrumb: loggers at Debug or None are too verbose to record.
    TovLog quiet("Q", DebugLevels::Debug);
    quiet.Debug("a");
    quiet.Error("b");
    TovLog("N", DebugLevels::None).Error("c");
    EXPECT_TRUE(CrashReporter::Breadcrumbs().empty());

    TovLog info("I", DebugLevels::Info);
    // A message that the level filters out leaves no breadcrumb either. The other two are stored
    // with the same text as their console lines, prefix included.
    info.Debug("filtered");
    info.Info("one", "P");
    info.Error("two");
    EXPECT_EQ(CrashReporter::Breadcrumbs(), (std::vector<std::string>{"[I] [P]: one", "[I] : two"}));
}

TEST_F(TovLogTest, BreadcrumbErrorIsReportedOnTheInfoChannelAndRaisedOn) {
    TovLog log("A", DebugLevels::Info);
    std::string raised;
    // The breadcrumb log refuses calls from other threads.
    std::thread other([&] {
        // The exception has to be caught inside the thread, since one that leaves a thread
        // function ends the program. The join below makes reading the captured string from the
        // test thread well defined.
        try {
            log.Warning("x");
        } catch (const std::logic_error& error) {
            raised = error.what();
        }
    });
    other.join();
    ASSERT_FALSE(raised.empty());
    EXPECT_EQ(console.On(LogChannel::Info),
              std::vector<std::string>{"Fabric breadcrumb error. Err: " + raised});
    // The breadcrumb is attempted before the console write, so when it throws, the warning itself
    // never reaches its channel.
    EXPECT_TRUE(console.On(LogChannel::Warning).empty());
    EXPECT_TRUE(CrashReporter::Breadcrumbs().empty());
}

} // namespace
