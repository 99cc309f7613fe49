#pragma once
#include <utility>
#include <vector>

#include "backend/TovGmFpsSampler.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "runtime/logging/TovLog.h"

namespace Tovane::GameMaster {

/// Where the final quality level came from.
enum class LiveTuneSource { None = 0, Remote = 1, Runtime = 2 };

/// Picks the device's graphics quality level (1 to 10) from frame-rate measurements and remembers it
/// ("qualitySetting"): the stored level if any, else the backend's, else a quick tune at start; then
/// a 5-second snapshot per run until the search ends, when the level is stored and reported
/// ("/performance"). Created by TovGm. Main thread only.
class TovGmLiveTune {
public:
    Logging::TovLog Log{"TovGmLiveTune", Logging::DebugLevels::Debug};

    /// A level was applied (the start-up sets the resolution from it).
    Engine::Event<int> QualitySettingsApplied;
    /// The search ended: (level, fps, source).
    Engine::Event<int, int, LiveTuneSource> TuningCompleted;

    static constexpr const char* QualitySettingKey = "qualitySetting";
    static constexpr int SampleRate = 10;

    bool IsTuningCompleted = false;
    /// Frames per second aimed at; lowered to 30 for weak devices, for good.
    int TargetFps = 60;

    /// When enabled, remembers the screen's resolution and loads the configured level one fixed step
    /// later.
    TovGmLiveTune();
    virtual ~TovGmLiveTune() = default;
    TovGmLiveTune(const TovGmLiveTune&) = delete;
    TovGmLiveTune& operator=(const TovGmLiveTune&) = delete;

    /// The screen's resolution when live tune was created (0 when it is disabled): applied levels scale it.
    int InitialWidth() const { return _initialWidth; }
    int InitialHeight() const { return _initialHeight; }

    /// The preference "LiveTuneEnabled" (1 when absent) is 1; read once, then cached.
    bool IsLiveTuneEnabled();
    /// Stores the switch in the cache and the preference.
    void SetIsLiveTuneEnabled(bool enabled);

    /// Samples the frame rate for duration seconds (SampleRate a second) and holds the average for
    /// ApplyResult. Called when a run starts.
    void TakeSnapshot(float duration);
    /// Judges the held snapshot: the next level to try, or the end of the search. Called after a run.
    void ApplyResult();
    /// About two seconds of samples; lowers the level when the device is far below its target.
    void QuickTune();
    /// Clamps to 1..10 and applies the level; a level measured before ends the search with the best
    /// measured one.
    virtual void SetQualitySetting(int level);
    /// Posts "/performance"; logged, never retried.
    void ReportPerformance(int level, int initialFps, int finalFps);

    /// round(averageFps * 9 / targetFps + 1), halves to even, clamped to 1..10.
    static int CalculateQualitySetting(float averageFps, int targetFps);

private:
    void LoadConfig();
    void ApplyConfig(int level);
    bool CanTune();
    void RecordSample(int level, float average);
    void ApplyLevel(int level);
    void Finish(int level);
    static Engine::Routine PostPerformance(int level, int initialFps, int finalFps);

    int _isLiveTuneEnabled = -1;
    int _initialWidth = 0;
    int _initialHeight = 0;
    LiveTuneSource _source = LiveTuneSource::None;
    int _receivedQualitySetting = 0;
    /// The first average measured at each level, in insertion order.
    std::vector<std::pair<int, float>> _previousSamples;
    TovGmFpsSampler _fpsSampler;
    int _initialFps = -1;
    float _fpsOnPreviousSnapshot = -1;
    float _fpsOnlastSnapshot = -1;
    bool _waitingForApplyResult = false;
    bool _isConfigApplied = false;
    int _previousQualitySetting = 10;
    int _currentQualitySetting = 10;
    static constexpr int _minInitialFpsLimit = 20;
};

} // namespace Tovane::GameMaster
