/*
 * Plays the game without a person, as fast as the machine allows, by advancing a manual clock a
 * fixed step before each engine frame. RunAutoplayGame installs that clock in the engine loop,
 * opens a window if a screenshot is wanted, and turns the result into an exit code. AutoplayLoop
 * loads the game, then alternates the bot's look with one frame until enough runs are reported or
 * the capture frame has passed. The bot schedules its finger for the coming frame, so it has to
 * act before the step.
 */
#include "app/AutoplayGame.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/AutoplayPlayer.h"
#include "app/EngineResources.h"
#include "app/HeadlessGame.h"
#include "platform/core/Clock.h"
#include "platform/core/Loop.h"
#include "platform/render/Graphics.h"

namespace App {
namespace {

constexpr double kFrame = 0.02;
/// A run that has not ended in ten simulated minutes is stuck.
constexpr int kMaxFramesPerRun = 30000;

class AutoplayLoop {
public:
    AutoplayLoop(const AutoplayOptions& options, Engine::ManualClock& clock,
                 std::chrono::steady_clock::time_point engineStarted)
        : _options(options), _clock(clock), _engineStarted(engineStarted),
          _bot(_game, options.skill, options.seed) {}

    int Run() {
        if (!_game.Load()) return 1;
        Step();
        _game.Initialize();
        const auto started = std::chrono::steady_clock::now();
        // Rounded to the nearest frame and at least 1: a screenshotAt of 1.0 gives 1.0 / 0.02 =
        // frame 50, and 0 still gives frame 1.
        const int captureFrame = std::max(1, static_cast<int>(std::lround(_options.screenshotAt / kFrame)));
        std::size_t printed = 0;
        int framesSinceRun = 0;
        for (int frame = 1; !Done(frame, captureFrame); ++frame) {
            if (Capturing() && frame == captureFrame)
                Engine::ScreenCapture::CaptureScreenshot(_options.screenshotFile);
            _bot.BeforeFrame();
            Step();
            if (_options.resources) ReportMenuShown();
            // Each finished run restarts the stuck count, so the limit applies to one run, not to
            // the whole session.
            for (; printed < _bot.Reports().size(); ++printed, framesSinceRun = 0) {
                std::printf("run %zu: %s\n", printed + 1, _bot.Reports()[printed].Line().c_str());
                if (_options.resources)
                    std::printf("resources after run %zu: %s\n", printed + 1,
                                EngineResources::Sample().Line().c_str());
            }
            if (++framesSinceRun > kMaxFramesPerRun) {
                std::printf("run %zu did not end in %d frames\n", printed + 1, kMaxFramesPerRun);
                return 1;
            }
        }
        // As a closing window would: the stats kept back between timed saves are written.
        Engine::Loop::Instance().SendApplicationQuit();
        Step();
        _game.Unload();
        if (Capturing()) return Captured();
        const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        const double simulated = _frames * kFrame;
        std::printf("played %zu runs: %.1f simulated s in %.3f s, %.0fx real time\n", _bot.Reports().size(),
                    simulated, real, real > 0 ? simulated / real : 0.0);
        return 0;
    }

private:
    bool Capturing() const { return !_options.screenshotFile.empty(); }
    bool Done(int frame, int captureFrame) const {
        // The number of runs is ignored here. With captureFrame 50, frame 50 is still played and
        // the loop ends at 51.
        if (Capturing()) return frame > captureFrame;
        return static_cast<int>(_bot.Reports().size()) >= _options.runs;
    }
    void Step() {
        _clock.Advance(kFrame);
        Engine::Loop::Instance().RunFrame();
        ++_frames;
    }
    void ReportMenuShown() {
        if (_menuShown || AutoplayPlayer::ActivePanel() != "MainMenuPanel") return;
        _menuShown = true;
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - _engineStarted)
                .count();
        std::printf("main menu shown %.1f ms after the engine started\n", ms);
    }
    int Captured() const {
        std::error_code error;
        // With the error code passed in, a failed file lookup counts as no file and does not
        // throw.
        if (!std::filesystem::exists(_options.screenshotFile, error)) return 1;
        std::printf("wrote %s (frame at %.2f s)\n", _options.screenshotFile.c_str(), _options.screenshotAt);
        return 0;
    }

    const AutoplayOptions& _options;
    Engine::ManualClock& _clock;
    const std::chrono::steady_clock::time_point _engineStarted;
    bool _menuShown = false;
    // Declared before the bot, which keeps a reference to it: the game is built first and
    // destroyed last.
    HeadlessGame _game;
    AutoplayPlayer _bot;
    long _frames = 0;
};

} // namespace

int RunAutoplayGame(const AutoplayOptions& options) {
    const auto started = std::chrono::steady_clock::now();
    auto clock = std::make_unique<Engine::ManualClock>();
    // The loop takes ownership of the clock, so this reference is taken before the move to keep
    // advancing it.
    Engine::ManualClock& manual = *clock;
    Engine::Loop::Create(std::move(clock));
    int code = 1;
    if (options.screenshotFile.empty() || Engine::Graphics::Get()->OpenWindow()) {
        // The inner scope destroys the bot and the game before the engine loop shuts down.
        AutoplayLoop loop(options, manual, started);
        code = loop.Run();
    }
    Engine::Loop::Shutdown();
    return code;
}

} // namespace App
