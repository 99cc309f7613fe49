/*
 * Runs the game from start to exit, played by a person or by the autoplay player, in a window or
 * without one. RunGame picks the clock, creates the loop, stores the starting level and coins and
 * opens the window if something is to be drawn; GameRunLoop then loads the game and steps it frame
 * by frame. After each step it checks for the main menu, the screen to show, the planned
 * screenshot and finished runs. It ends on a quit request, enough runs, a captured frame or a
 * timeout, and that outcome sets the exit code.
 */
#include "app/GameRun.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/AutoplayPlayer.h"
#include "app/CommandLine.h"
#include "app/ContentOnScreen.h"
#include "app/EngineResources.h"
#include "app/EscapeButton.h"
#include "app/HeadlessGame.h"
#include "app/RunReportFile.h"
#include "core/stats/StatKeys.h"
#include "navigation/ContentTypes.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Application.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Loop.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Graphics.h"
#include "platform/window/FramePacer.h"

namespace App {
namespace {

using Clock = std::chrono::steady_clock;

// Seconds of game time per step of the manual clock, 50 steps a second. The screenshot frame and
// the realtime pacing are worked out from it too.
constexpr double kFrame = 0.02;
constexpr int kWindowFrameRate = 60;
/// A run that has not ended in ten minutes of game time is stuck.
constexpr double kMaxRunSeconds = 600;

/// What a stuck run is waiting on: the game state and the content on screen.
std::string OnScreen(const HeadlessGame& game) {
    // There may be no session yet; the state then reads -1.
    const Game::Scripts::SessionController* session = game.Session();
    const int state = session ? static_cast<int>(session->CurrentGameState()) : -1;
    return "game state " + std::to_string(state) + ", " + ContentOnScreen();
}

class GameRunLoop {
public:
    GameRunLoop(const GameRunOptions& options, Engine::ManualClock* manual, const Engine::Clock& clock,
                Clock::time_point engineStarted)
        : _options(options), _manual(manual), _pacer(clock), _engineStarted(engineStarted) {
        // Without autoplay there is no player and the seed is not applied.
        if (!options.autoplay) return;
        // The game's own draws (fracture branches, trigger leads, sounds) follow the seed too, so a
        // command line plays the same runs every time.
        Engine::Random::InitState(static_cast<int>(options.seed));
        _bot.emplace(_game, options.skill, options.seed);
    }

    int Run() {
        if (!_game.Load()) return 1;
        if (_options.window) Engine::GameObject::Create("EscapeButton")->AddComponent<EscapeButton>();
        // Taken after loading, so the summary's real time leaves loading out, and realtime pacing
        // counts from here.
        _started = Clock::now();
        Step();
        _game.Initialize();
        bool stuck = false;
        if (Capturing()) PlanCapture(0);
        for (int frame = 1; !Done(frame); ++frame) {
            if (Capturing() && frame == _captureFrame) Capture();
            // While a screen is held open the run's starting point moves along, so time spent
            // looking at it does not count towards the limit below.
            if (Holding())
                _lastRunEnded = Engine::Time::realtimeSinceStartup;
            else if (_bot)
                _bot->BeforeFrame();
            Step();
            if (_options.resources) ReportMenuShown();
            ShowAtMainMenu();
            TrackShown();
            if (Capturing() && !_captureFrame) PlanCapture(frame);
            PrintFinishedRuns();
            if (_bot && Engine::Time::realtimeSinceStartup - _lastRunEnded > kMaxRunSeconds) {
                std::printf("run %zu did not end in %.0f s of game time (%s)\n", _printed + 1, kMaxRunSeconds,
                            OnScreen(_game).c_str());
                stuck = true;
                break;
            }
            // The screen asked for did not open in time. Leaving without a capture makes Captured
            // return 1.
            if (Capturing() && !_captureFrame && Engine::Time::realtimeSinceStartup > MaxScreenWaitSeconds) {
                std::printf("%s did not open in %.0f s of game time (%s)\n", _options.screenshotOn.c_str(),
                            MaxScreenWaitSeconds, OnScreen(_game).c_str());
                break;
            }
        }
        // As a closing window does: the stats kept back between timed saves are written.
        Engine::Loop::Instance().SendApplicationQuit();
        Step();
        _game.Unload();
        // A screenshot run is judged by its picture alone: it prints no summary and writes no
        // report file.
        if (Capturing()) return Captured();
        PrintSummary();
        const bool reported = WriteReport();
        // A stuck run still writes its report, but fails all the same.
        return stuck || !reported ? 1 : 0;
    }

private:
    bool Capturing() const { return !_options.screenshotFile.empty(); }
    bool Done(int frame) const {
        if (Engine::Application::quitRequested()) return true;
        // Greater than, not equal, so the capture frame itself still runs: with frame 50 planned,
        // the loop ends at 51.
        if (Capturing()) return _captureFrame && frame > *_captureFrame;
        // Without a number of runs, or without the autoplay player, only a quit request or a
        // timeout ends the loop.
        return _bot && _options.runs && static_cast<int>(_bot->Reports().size()) >= *_options.runs;
    }
    /// The frame of the screenshot, once known: --at seconds from the start, or from the frame the
    /// screen asked for opened.
    void PlanCapture(int frame) {
        // At 0.02 s a frame, 1 s is 50 frames, and at least one is kept. If the screen asked for
        // is seen open after frame 200, the capture is planned for frame 250.
        const int frames = std::max(1, static_cast<int>(std::lround(_options.screenshotAt / kFrame)));
        if (_options.screenshotOn.empty())
            _captureFrame = frames;
        else if (IsOnScreen(_options.screenshotOn))
            _captureFrame = frame + frames;
    }
    /// The autoplay player leaves the screens to be looked at alone.
    bool Holding() const {
        // Two cases: the screen to capture is open and its frame is planned, or the screen to show
        // was asked for and has not closed yet.
        return (!_options.screenshotOn.empty() && _captureFrame) || (_shown && !_shownClosed);
    }
    void TrackShown() {
        if (!_shown || _shownClosed) return;
        // A screen may need some frames to appear, so being absent counts as closed only after it
        // was seen open.
        if (IsOnScreen(_options.show))
            _shownOpened = true;
        else if (_shownOpened)
            _shownClosed = true;
    }
    void Capture() {
        // An older file of that name would read as this one written when writing fails.
        std::error_code error;
        std::filesystem::remove(_options.screenshotFile, error);
        Engine::ScreenCapture::CaptureScreenshot(_options.screenshotFile);
        _captured = true;
    }
    void ShowAtMainMenu() {
        if (_options.show.empty() || _shown || !IsOnScreen(Tovane::Navigation::ContentTypes::MainMenuPanel))
            return;
        // Set once and not reset, so a later return to the main menu does not open the screen
        // again.
        _shown = true;
        Show(_options.show);
    }
    void Step() {
        if (_manual) _manual->Advance(kFrame);
        Engine::Loop::Instance().RunFrame();
        ++_frames;
        // At most one kind of pacing applies: the frame pacer for a window on the real clock, or
        // sleeping for realtime. Otherwise frames run as fast as they can. Each sleep aims at a
        // time counted from the start, so frame 100 waits for 2.0 s and a late frame is made up
        // for instead of delaying all that follow.
        if (_options.window && !_manual)
            _pacer.Wait();
        else if (_options.realtime)
            std::this_thread::sleep_until(_started + std::chrono::duration_cast<Clock::duration>(
                                                         std::chrono::duration<double>(_frames * kFrame)));
    }
    void PrintFinishedRuns() {
        if (!_bot) return;
        // _printed is the index of the next report to print, so several runs ending in one frame
        // are all printed, numbered from 1. Each one restarts the time limit.
        for (; _printed < _bot->Reports().size(); ++_printed) {
            _lastRunEnded = Engine::Time::realtimeSinceStartup;
            std::printf("run %zu: %s\n", _printed + 1, _bot->Reports()[_printed].Line().c_str());
            if (_options.resources)
                std::printf("resources after run %zu: %s\n", _printed + 1,
                            EngineResources::Sample().Line().c_str());
        }
    }
    void PrintSummary() const {
        const double real = std::chrono::duration<double>(Clock::now() - _started).count();
        const double game = Engine::Time::realtimeSinceStartup;
        if (!_bot) {
            std::printf("played %.1f s\n", game);
            return;
        }
        int won = 0;
        for (const RunReport& run : _bot->Reports())
            won += run.won ? 1 : 0;
        // 120 s of game time in 2 s reads as 60x; the test avoids dividing by zero.
        std::printf("played %zu runs, %d won: %.1f s of game time in %.3f s, %.0fx real time\n",
                    _bot->Reports().size(), won, game, real, real > 0 ? game / real : 0.0);
    }
    bool WriteReport() const {
        // No file asked for counts as success. With a file but no autoplay player, the list of
        // runs passed on is empty.
        if (_options.reportFile.empty()) return true;
        static const std::vector<RunReport> none;
        const std::string problem = WriteRunReportFile(_options.reportFile, _bot ? _bot->Reports() : none);
        if (problem.empty()) return true;
        std::fprintf(stderr, "tov-game: %s\n", problem.c_str());
        return false;
    }
    void ReportMenuShown() {
        if (_menuShown || AutoplayPlayer::ActivePanel() != "MainMenuPanel") return;
        _menuShown = true;
        // Measured from the start of RunGame, not from _started, so loading is included.
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - _engineStarted).count();
        std::printf("main menu shown %.1f ms after the engine started\n", ms);
    }
    int Captured() const {
        std::error_code error;
        if (!_captured || !std::filesystem::exists(_options.screenshotFile, error)) return 1;
        std::printf("wrote %s (frame at %.2f s%s%s)\n", _options.screenshotFile.c_str(),
                    _options.screenshotAt, _options.screenshotOn.empty() ? "" : " after ",
                    _options.screenshotOn.c_str());
        return 0;
    }

    // Held by reference, so the options must outlive this object.
    const GameRunOptions& _options;
    // Null when the real clock is in use; Step then leaves time alone.
    Engine::ManualClock* _manual;
    Engine::FramePacer _pacer;
    const Clock::time_point _engineStarted;
    Clock::time_point _started;
    bool _menuShown = false;
    std::optional<int> _captureFrame;
    bool _captured = false;
    bool _shown = false;
    bool _shownOpened = false;
    bool _shownClosed = false;
    // Declared before _bot, which is built with it: the game is therefore constructed first and
    // destroyed last.
    HeadlessGame _game;
    std::optional<AutoplayPlayer> _bot;
    std::size_t _printed = 0;
    double _lastRunEnded = 0;
    long _frames = 0;
};

void StoreStartLevel(int level) {
    Engine::PlayerPrefs::SetInt(Tovane::Plugins::TovStats::StatKeys::PlayerLevel, level);
    Engine::PlayerPrefs::Save();
}

// Saved coins come from levels played, and the upgrade tutorial starts with the first coins.
void StoreStartCoins(int coins) {
    Engine::PlayerPrefs::SetInt(Tovane::Plugins::TovStats::StatKeys::PlayerCoin, coins);
    Engine::PlayerPrefs::SetBool(Tovane::Plugins::TovStats::StatKeys::TutorialCompleted, true);
    Engine::PlayerPrefs::Save();
}

} // namespace

int RunGame(const GameRunOptions& options) {
    const auto started = Clock::now();
    // The manual clock is used without a window and for every screenshot, so even a windowed
    // capture advances by fixed steps and its frame number maps to an exact time.
    const bool gameClock = !options.window || !options.screenshotFile.empty();
    std::unique_ptr<Engine::Clock> clock;
    Engine::ManualClock* manual = nullptr;
    if (gameClock) {
        auto stepped = std::make_unique<Engine::ManualClock>();
        manual = stepped.get();
        clock = std::move(stepped);
    } else {
        clock = std::make_unique<Engine::RealClock>();
    }
    const Engine::Clock& time = *clock;
    Engine::Loop::Create(std::move(clock));
    if (options.window && Engine::Application::targetFrameRate <= 0)
        Engine::Application::targetFrameRate = kWindowFrameRate;
    // Stored before the game loads, so that it finds these values as its saved progress.
    if (options.startLevel) StoreStartLevel(*options.startLevel);
    if (options.startCoins) StoreStartCoins(*options.startCoins);
    int code = 1;
    const bool drawn = options.window || !options.screenshotFile.empty();
    // Only a run that neither draws nor keeps to real time goes without a sound device.
    if (!drawn && !options.realtime) Engine::AudioSystem::Instance()->StayWithoutDevice();
    if (!drawn || Engine::Graphics::Get()->OpenWindow()) {
        // The scope ends before Loop::Shutdown, so the game and the player are destroyed while the
        // engine still exists. If the window does not open, this is skipped and code stays 1.
        GameRunLoop loop(options, manual, time, started);
        code = loop.Run();
    }
    Engine::Loop::Shutdown();
    return code;
}

} // namespace App
