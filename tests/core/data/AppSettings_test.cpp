/*
 * Checks how application settings are read from a JSON file, how the backend address can be
 * overridden, and what platform facts the game configuration derives. The file tests write into a
 * temporary folder and read problems from the captured console. The override tests fork a child
 * for each combination, because the overrides count only at the first read in a process.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "core/data/AppSettings.h"
#include "core/data/TovGameConfig.h"
#include "support/ConsoleCapture.h"

namespace {

using Tovane::Data::AppSettings;
using Tovane::Data::TovGameConfig;

class AppSettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so it needs a writable string and
        // not a literal.
        std::string pattern = (std::filesystem::temp_directory_path() / "tovane-app-XXXXXX").string();
        folder = mkdtemp(pattern.data());
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string Write(const std::string& text) {
        std::string file = folder + "/app.json";
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the caller reads it. A later call replaces the same file.
        std::ofstream(file) << text;
        return file;
    }

    std::string folder;
    TestSupport::ConsoleCapture console;
};

TEST_F(AppSettingsFile, TheShippedFileReadsCleanlyAndHasNoBackend) {
    AppSettings shipped = AppSettings::Read(std::string(TOV_ASSETS_DIR) + "/" + AppSettings::FilePath);
    EXPECT_TRUE(console.lines().empty());
    EXPECT_EQ(shipped.backendUrl, "");
    EXPECT_FALSE(shipped.appStoreId.empty());
    EXPECT_FALSE(shipped.playStoreUrlPrefix.empty());
}

TEST_F(AppSettingsFile, BadFilesAreLoggedAndLeaveWhatCannotBeReadEmpty) {
    // A field of the wrong type is logged and left empty by itself. The valid field beside it is
    // still read and the unknown one is ignored.
    AppSettings partial = AppSettings::Read(Write(R"({"backendUrl": 5, "appStoreId": "com.x", "extra": 1})"));
    EXPECT_EQ(partial.appStoreId, "com.x");
    EXPECT_EQ(partial.backendUrl, "");
    EXPECT_TRUE(console.Contains("backendUrl is not a string"));

    // Valid JSON of another kind, a truncated object and an empty file all end in the same
    // message.
    for (const char* text : {"[1, 2]", "{\"backendUrl\": ", ""}) {
        // Cleared each time, so the message found belongs to this text and not to the one before.
        console.Clear();
        AppSettings read = AppSettings::Read(Write(text));
        EXPECT_EQ(read.appStoreId, "") << text;
        EXPECT_TRUE(console.Contains("is not a JSON object")) << text;
    }
    console.Clear();
    AppSettings::Read(folder + "/missing.json");
    EXPECT_TRUE(console.Contains("cannot be read"));
}

/// The overrides apply when the settings are first read, so each case runs in a fresh process.
int ChildBackendUrl(const char* environment, const char* commandLine, const char* expected) {
    pid_t child = fork();
    if (child == 0) {
        if (environment)
            setenv("TOV_BACKEND_URL", environment, 1);
        else
            unsetenv("TOV_BACKEND_URL");
        if (commandLine) AppSettings::SetBackendUrl(commandLine);
        bool matches =
            AppSettings::Get().backendUrl == expected && TovGameConfig::TovReportingServerUrl() == expected;
        // _exit skips the exit handlers and buffers copied from the parent, so the child does not
        // continue as a second test run.
        _exit(matches ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by a signal gives -1, which keeps a crash apart from a mismatch, which gives
    // 1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(AppSettings, TheEnvironmentAndThenTheCommandLineOverrideTheBackendAddress) {
    EXPECT_EQ(ChildBackendUrl(nullptr, nullptr, ""), 0);
    EXPECT_EQ(ChildBackendUrl("http://127.0.0.1:8080", nullptr, "http://127.0.0.1:8080"), 0);
    // With both set, the command line wins over the environment.
    EXPECT_EQ(ChildBackendUrl("http://127.0.0.1:8080", "http://127.0.0.1:9090", "http://127.0.0.1:9090"), 0);
}

TEST(TovGameConfig, PlatformFacts) {
    EXPECT_EQ(TovGameConfig::PlatformId(), 0);
#ifndef NDEBUG
    // The expected value follows this test's own build flag, so the tested code must be built with
    // the same NDEBUG setting.
    EXPECT_EQ(TovGameConfig::Environment(), 1);
#else
    EXPECT_EQ(TovGameConfig::Environment(), 3);
#endif
    struct Case {
        const char* text;
        float version;
    };
    // Only the major and minor numbers count: 1.3.7 gives 1.3. Text without a leading number gives
    // 0.
    for (Case c : {Case{"1.2", 1.2f}, Case{"1.4", 1.4f}, Case{"2", 2.0f}, Case{"1.0.0", 1.0f},
                   Case{"1.3.7", 1.3f}, Case{"beta", 0.0f}, Case{"", 0.0f}})
        EXPECT_EQ(TovGameConfig::ParseVersion(c.text), c.version) << c.text;
}

} // namespace
