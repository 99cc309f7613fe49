#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/prefs/PrefsTest.h"

using namespace Engine;

namespace {

// Every key a frame writes, derived from its frame number; "Even" exists on even frames only.
void WriteFrame(int n) {
    PlayerPrefs::SetInt("Frame", n);
    PlayerPrefs::SetLong("Big", std::int64_t{n} * 1000000007);
    PlayerPrefs::SetFloat("Quarter", static_cast<float>(n) * 0.25f);
    PlayerPrefs::SetBool("Odd", n % 2 == 1);
    // Large enough that a write takes a while and a torn one would show.
    PlayerPrefs::SetString("Text", std::to_string(n) + std::string(4096, static_cast<char>('a' + n % 26)));
    if (n % 2 == 0)
        PlayerPrefs::SetString("Even", std::to_string(n));
    else
        PlayerPrefs::DeleteKey("Even");
}

void ExpectValuesOfFrame(int n) {
    EXPECT_EQ(PlayerPrefs::GetLong("Big"), std::int64_t{n} * 1000000007) << n;
    EXPECT_EQ(PlayerPrefs::GetFloat("Quarter"), static_cast<float>(n) * 0.25f) << n;
    EXPECT_EQ(PlayerPrefs::GetBool("Odd", n % 2 == 0), n % 2 == 1) << n;
    EXPECT_EQ(PlayerPrefs::GetString("Text"),
              std::to_string(n) + std::string(4096, static_cast<char>('a' + n % 26)))
        << n;
    EXPECT_EQ(PlayerPrefs::GetString("Even", "absent"), n % 2 == 0 ? std::to_string(n) : "absent") << n;
}

// Runs frames from the stored frame number on, each writing the next frame's values, and reports
// on readyFd once the first one has ended. Runs until killed.
[[noreturn]] void RunWritingChild(int readyFd) {
    int n = PlayerPrefs::GetInt("Frame");
    for (int frames = 0; frames < 1000000; ++frames) {
        WriteFrame(++n);
        Loop::Instance().RunFrame();
        if (frames == 0 && ::write(readyFd, "r", 1) != 1) _exit(2);
    }
    _exit(3);
}

class PrefsCrashTest : public TestSupport::PrefsTest {};

TEST_F(PrefsCrashTest, AWriterKilledAtRandomMomentsAlwaysLeavesTheValuesOfOneCompletedFrame) {
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delayMicroseconds(0, 4000);
    int lastFrame = 0;
    int killedMidWrite = 0;
    for (int kill = 0; kill < 200; ++kill) {
        Restart(); // the child starts from the file, as a new run of the program would
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            RunWritingChild(ready[1]);
        }
        ::close(ready[1]);
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the child ended before its first frame";
        ::close(ready[0]);
        // The moment of the kill has to be real time: the child is busy writing.
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
        if (std::filesystem::exists(PrefsPath() + ".tmp")) ++killedMidWrite;

        Json file;
        ASSERT_TRUE(TryParseJson(ReadText(PrefsPath()), file)) << "after kill " << kill;
        Restart();
        int frame = PlayerPrefs::GetInt("Frame", -1);
        ASSERT_GT(frame, lastFrame) << "after kill " << kill << ": a completed frame was lost";
        ExpectValuesOfFrame(frame);
        ASSERT_TRUE(console.On(LogChannel::Error).empty()) << console.On(LogChannel::Error)[0];
        lastFrame = frame;
    }
    RecordProperty("framesWritten", lastFrame);
    RecordProperty("killedMidWrite", killedMidWrite);
}

} // namespace
