/*
 * Searches for the quality level from 1 to 10 at which the game runs close to its target frame
 * rate. The starting level comes from the player prefs, else from the initialize answer, else from
 * a quick sample. After that each round needs a completed TakeSnapshot before ApplyResult, which
 * compares the last two averages and either sets another level or finishes. Averages are kept per
 * level, and asking for a level already measured ends the search with the best one. Finishing
 * stores the level, so the next start skips the search.
 */
#include "backend/TovGmLiveTune.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "backend/TovGm.h"
#include "backend/TovGmHelper.h"
#include "platform/core/Application.h"
#include "platform/json/Json.h"
#include "platform/math/Mathf.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/system/SystemInfo.h"
#include "platform/window/Screen.h"
#include "runtime/connectivity/InternetConnectionController.h"
#include "runtime/coroutines/CoroutineController.h"
#include "runtime/coroutines/CoroutineWorker.h"

namespace Tovane::GameMaster {
namespace {

constexpr const char* EnabledKey = "LiveTuneEnabled";

std::string Text(float value) {
    return Engine::FormatDouble(Engine::ShortestDouble(value));
}

} // namespace

TovGmLiveTune::TovGmLiveTune() {
    _previousSamples.reserve(10); // one sample per quality level, 1 to 10
    // A disabled tune stops here, so neither a stored nor a received level gets applied.
    if (!IsLiveTuneEnabled()) return;
    _initialWidth = Engine::Screen::width();
    _initialHeight = Engine::Screen::height();
    _source = LiveTuneSource::None;
    Coroutines::CoroutineController::DoAfterFixedUpdate([this] { LoadConfig(); });
}

bool TovGmLiveTune::IsLiveTuneEnabled() {
    // -1 means not read yet, so the prefs are asked once. With nothing stored the default of 1
    // makes the tune enabled.
    if (_isLiveTuneEnabled == -1) _isLiveTuneEnabled = Engine::PlayerPrefs::GetInt(EnabledKey, 1);
    return _isLiveTuneEnabled == 1;
}

void TovGmLiveTune::SetIsLiveTuneEnabled(bool enabled) {
    _isLiveTuneEnabled = enabled ? 1 : 0;
    Engine::PlayerPrefs::SetInt(EnabledKey, _isLiveTuneEnabled);
}

void TovGmLiveTune::LoadConfig() {
    const int stored = Engine::PlayerPrefs::GetInt(QualitySettingKey, -1);
    if (stored >= 0) {
        _receivedQualitySetting = stored;
        // A stored level is the outcome of an earlier search, so CanTune and ApplyResult turn
        // every later request away.
        IsTuningCompleted = true;
        Log.Debug("Local Config will be applied. QualitySetting: " + std::to_string(stored));
        ApplyConfig(stored);
        _isConfigApplied = true;
        return;
    }
    // Without a connection the backend's answer may not come, so the level is measured at once.
    if (!Services::InternetConnectionController::HasConnection()) {
        QuickTune();
        return;
    }
    TovGm::DoAfterInitialized([this](const TovGm::Parameters& parameters, const TovGmGameSettings&) {
        auto found = parameters.find(QualitySettingKey);
        int level = 0;
        if (found == parameters.end()) {
            Log.Debug("Server did NOT return any QualitySetting");
        } else if (!Engine::TryParseInt(Engine::ToText(*found), level)) {
            Log.Error("Server returned MALFORMED QualitySetting");
        } else {
            // A remote level is only a starting point: IsTuningCompleted stays false, so later
            // snapshots can still move away from it.
            _source = LiveTuneSource::Remote;
            _receivedQualitySetting = level;
            Log.Debug("Received QualitySetting from Server. QualitySetting: " + std::to_string(level));
            ApplyConfig(level);
            _isConfigApplied = true;
            return;
        }
        QuickTune();
    });
}

void TovGmLiveTune::ApplyConfig(int level) {
    Log.Info("Config will be applied. QualitySetting: " + std::to_string(level));
    SetQualitySetting(level);
}

bool TovGmLiveTune::CanTune() {
    if (!IsLiveTuneEnabled()) {
        Log.Debug("LiveTune is DISABLED");
        return false;
    }
    if (IsTuningCompleted) {
        Log.Debug("Tuning is already completed");
        return false;
    }
    // An average must be used by ApplyResult before the next sampling starts, or it would be
    // shifted to the previous one without being judged.
    if (_waitingForApplyResult) {
        Log.Warning("There is unapplied results. Snapshot will NOT be taken");
        return false;
    }
    return true;
}

void TovGmLiveTune::QuickTune() {
    if (!CanTune()) return;
    Log.Debug("QuickTune is started. Taking sample");
    // 30 samples at 15 a second take about two seconds.
    _fpsSampler.TakeSample(30, 15, [this](float average) {
        RecordSample(_currentQualitySetting, average);
        // With a target of 60, an average above 45 keeps the current level. _initialFps is then
        // left for the first snapshot to fill, and tuning stays open.
        if (average / static_cast<float>(TargetFps) > 0.75f) {
            Log.Debug("Average FPS: " + Text(average) + ", No need to QuickTune!");
            return;
        }
        _initialFps = static_cast<int>(average);
        const int level = CalculateQualitySetting(average, TargetFps);
        Log.Debug("QuickTune is finished. Average FPS: " + Text(average) +
                  ", QualitySetting: " + std::to_string(level));
        SetQualitySetting(level);
    });
}

// Maps the share of the target linearly to a level, from 1 at 0 FPS to 10 at the full target. With
// 20 FPS and a target of 60 this gives 20 * 9 / 60 + 1 = 4.
int TovGmLiveTune::CalculateQualitySetting(float averageFps, int targetFps) {
    const int level = Engine::Mathf::RoundToInt(averageFps * 9 / static_cast<float>(targetFps) + 1);
    return std::clamp(level, 1, 10);
}

void TovGmLiveTune::TakeSnapshot(float duration) {
    if (!CanTune()) return;
    Log.Debug("Taking Snapshot");
    const int count = static_cast<int>(duration * static_cast<float>(SampleRate));
    _fpsSampler.TakeSample(count, SampleRate, [this](float average) {
        // Snapshots complete during play: build the text only when it shows.
        if (Log.Passes(Logging::DebugLevels::Debug)) Log.Debug("## Average FPS: " + Text(average));
        RecordSample(_currentQualitySetting, average);
        if (_fpsOnlastSnapshot < std::numeric_limits<float>::denorm_min() && _initialFps == -1) {
            _initialFps = static_cast<int>(average);
            Log.Debug("Initial FPS: " + std::to_string(_initialFps));
        }
        // The old average has to move before it is overwritten, since ApplyResult measures the
        // gain of the last change from the two.
        _fpsOnPreviousSnapshot = _fpsOnlastSnapshot;
        _fpsOnlastSnapshot = average;
        _waitingForApplyResult = true;
    });
}

// The first average of a level stands and later ones are dropped, so SetQualitySetting compares
// levels by their first measurement.
void TovGmLiveTune::RecordSample(int level, float average) {
    auto held = std::find_if(_previousSamples.begin(), _previousSamples.end(),
                             [level](const auto& sample) { return sample.first == level; });
    if (held != _previousSamples.end()) {
        Log.Warning("Sample is ALREADY recorded");
        return;
    }
    _previousSamples.emplace_back(level, average);
}

void TovGmLiveTune::ApplyResult() {
    if (IsTuningCompleted) {
        Log.Debug("Tuning is already completed");
        return;
    }
    if (!_waitingForApplyResult) {
        Log.Debug("No Snapshot to Apply");
        return;
    }
    // A configured level has no earlier average to compare with, so the first snapshot only serves
    // as the baseline. Lowering the flag lets CanTune accept the next one.
    if (_isConfigApplied && _fpsOnPreviousSnapshot < 0) {
        Log.Debug("Config applied but previous snapshot is NOT available. Wait for next capture.");
        _waitingForApplyResult = false;
        return;
    }
    _waitingForApplyResult = false;
    const float last = _fpsOnlastSnapshot, previous = _fpsOnPreviousSnapshot;
    const int current = _currentQualitySetting, before = _previousQualitySetting;
    // Must come before the ratios, which divide by the target: 28 FPS is 0.47 of 60 but 0.93 of
    // 30, which already counts as reached.
    if (last <= _minInitialFpsLimit || (current <= 5 && last <= 2 * _minInitialFpsLimit)) TargetFps = 30;
    const float ratio = last / static_cast<float>(TargetFps);
    const float increase = (last - previous) / static_cast<float>(TargetFps);
    Log.Debug("FpsToTarget: " + Text(ratio) + ",\nIncreaseInLastTry: " + Text(increase) +
              ",\nFpsOnPreviousSnapshot: " + Text(previous) +
              ",\nCurrentQualitySetting: " + std::to_string(current));
    const double ratioWide = ratio, increaseWide = increase;
    // Halves the distance between the last two levels: 4 and 8 give 6. When the result is the
    // current level itself, the branches below step by one instead, so that the level really
    // moves.
    const int middle = Engine::Mathf::RoundToInt(static_cast<float>(before + current) * 0.5f);
    // A large jump onto the target hints at room in between. With a target of 60, going from 38 to
    // 58 FPS gains 0.33 and reaches 0.97, so the search goes on.
    if (ratio > 0.9f && ratioWide > 0.95 && increaseWide > 0.3 && previous >= 0) {
        Log.Debug("Target FPS is reached. But There was too big difference try higher value");
        SetQualitySetting(middle == current ? current + 1 : middle);
    } else if (ratio > 0.9f) {
        Log.Debug("Target FPS is reached");
        // A change of less than 0.05 of the target, 3 FPS at 60, counts as none, and the search
        // stops at this level.
        Finish(current);
    } else if (std::fabs(increaseWide) < 0.05) {
        Log.Debug("Nothing changed on last try, stay! targetFrameRate:" + Text(last));
        Finish(current);
    } else if (increaseWide < -0.2) {
        Log.Debug("Gone too bad, try lower value");
        SetQualitySetting(middle == current ? current - 1 : middle);
    } else if (increaseWide < -0.05) {
        Log.Debug("Gone a little bad, go back and stay");
        // If this level was measured before, the call takes the loop path, which may pick another
        // level and finishes by itself. The next line therefore reads the level now in force, not
        // the one asked for.
        SetQualitySetting(before);
        Finish(_currentQualitySetting);
    } else {
        Log.Debug("Got better");
        const int calculated = CalculateQualitySetting(last, TargetFps);
        // Moves down in either case. At level 5, 40 FPS of 60 calculates to 7, which is not lower,
        // so level 4 is tried.
        SetQualitySetting(calculated < current ? calculated : current - 1);
    }
}

void TovGmLiveTune::SetQualitySetting(int level) {
    level = std::clamp(level, 1, 10);
    // Applying the same level again still passes on a changed TargetFps, and it leaves the
    // previous level as it was.
    if (level == _currentQualitySetting) {
        ApplyLevel(level);
        return;
    }
    bool inLoop = std::any_of(_previousSamples.begin(), _previousSamples.end(),
                              [level](const auto& sample) { return sample.first == level; });
    if (inLoop) {
        Log.Debug("We are in a loop, choose best sample and continue");
        std::pair<int, float> best{0, 0.0f};
        for (const auto& sample : _previousSamples)
            if (sample.second > best.second) best = sample;
        Log.Debug("## BEST SAMPLE: QualitySetting: " + std::to_string(best.first) +
                  ", FPS: " + Text(best.second));
        level = best.first;
        // Finish takes the frame rate it applies and reports from this field, so it must belong to
        // the chosen level and not to the last snapshot.
        _fpsOnlastSnapshot = best.second;
    }
    Log.Debug("Set QualitySetting: " + std::to_string(level));
    _previousQualitySetting = _currentQualitySetting;
    _currentQualitySetting = level;
    ApplyLevel(level);
    // Has to follow ApplyLevel, which sets the frame rate to TargetFps, while Finish replaces that
    // with the rate actually measured.
    if (inLoop) Finish(level);
}

void TovGmLiveTune::ApplyLevel(int level) {
    Engine::Application::targetFrameRate = TargetFps;
    QualitySettingsApplied.Raise(level);
}

void TovGmLiveTune::Finish(int level) {
    IsTuningCompleted = true;
    Log.Info("Best value for Quality Setting is: " + std::to_string(level) +
             ", best FPS available: " + Text(_fpsOnlastSnapshot));
    Engine::PlayerPrefs::SetInt(QualitySettingKey, level);
    const int fps = static_cast<int>(_fpsOnlastSnapshot);
    Engine::Application::targetFrameRate = fps;
    // Ending on the received level keeps the source that was set at loading.
    if (level != _receivedQualitySetting) _source = LiveTuneSource::Runtime;
    ReportPerformance(level, _initialFps, fps);
    TuningCompleted.Raise(level, fps, _source);
}

void TovGmLiveTune::ReportPerformance(int level, int initialFps, int finalFps) {
    // A plain routine: a search that ends twice in one step reports twice.
    Coroutines::CoroutineWorker::Instance()->StartCoroutine(PostPerformance(level, initialFps, finalFps));
}

// The level and rates are copies, so tuning that goes on during the wait cannot alter the report.
// The log is used again after the wait, so the live tune has to outlive the request.
Engine::Routine TovGmLiveTune::PostPerformance(int level, int initialFps, int finalFps) {
    TovGmHost& host = *TovGm::Host();
    const Logging::TovLog& log = TovGm::LiveTune()->Log;
    log.Debug("PerformanceReport:\nplayerId:" + std::to_string(TovGm::PlayerId()) +
              "\ngameId: " + std::to_string(host.GameId()) + "\nqualitySetting: " + std::to_string(level) +
              "\ninitialFps: " + std::to_string(initialFps) + "\nfinalFps: " + std::to_string(finalFps));
    Engine::WWWForm form;
    form.AddField("playerId", std::to_string(TovGm::PlayerId()));
    form.AddField("gameId", std::to_string(host.GameId()));
    form.AddField("deviceModel", Engine::SystemInfo::deviceModel());
    form.AddField("deviceOs", Engine::SystemInfo::operatingSystem());
    form.AddField("qualitySetting", std::to_string(level));
    form.AddField("initialFps", std::to_string(initialFps));
    form.AddField("finalFps", std::to_string(finalFps));
    auto request = TovGmHelper::Post(TovGm::TovGmTrackerUrl() + "/performance", form);
    co_yield request->SendWebRequest();
    Engine::Json answer;
    // A failed report is only logged and not sent again. GetServerResult logs a refused envelope
    // itself, so that case has no branch here.
    if (request->responseCode() != 200)
        log.Error("Performance report REJECTED! responseCode: " + std::to_string(request->responseCode()) +
                  " errorCode: " + TovGmHelper::Excerpt(request->text()));
    else if (TovGmHelper::GetServerResult(request->text(), answer))
        log.Info("Performance report is sent!");
}

} // namespace Tovane::GameMaster
