#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/services/AndroidBridge.h"
#include "runtime/logging/TovLog.h"

namespace Tovane::Services {

/// Short haptic pulses in four intensities, honouring the player's vibration setting. Talks to the
/// Android vibrator through the engine's bridge so that it can set duration and amplitude; an error
/// of the bridge passes on to the caller. Process-wide; main thread only.
class VibrationController {
public:
    enum class Intensity { Default = 0, Soft = 1, Normal = 2, Hard = 3 };

    static inline Logging::TovLog _log{"VibrationController", Logging::DebugLevels::Info};

    /// Off setting: nothing. Default: the engine's vibration; otherwise a one-shot of the
    /// intensity's duration at ceil(intensity × 0.5 × DefaultAmplitude).
    static void Vibrate(Intensity intensity);
    /// Below API level 26 the legacy vibrate(ms), amplitude ignored; else a one-shot effect
    /// (amplitude −1: DefaultAmplitude).
    static void VibrateOneShot(std::int64_t milliseconds, int amplitude);
    static void VibrateWaveform(const std::vector<std::int64_t>& timings, int repeat);
    static void VibrateWaveform(const std::vector<std::int64_t>& timings, const std::vector<int>& amplitudes,
                                int repeat);
    /// Cancels a running vibration, whatever the setting.
    static void Cancel();

    static int GetSoftDuration() { return _androidVibrationDurations[Intensity::Soft]; }
    static int GetNormalDuration() { return _androidVibrationDurations[Intensity::Normal]; }
    static int GetHardDuration() { return _androidVibrationDurations[Intensity::Hard]; }
    static void SetSoftDuration(int milliseconds) {
        _androidVibrationDurations[Intensity::Soft] = milliseconds;
    }
    static void SetNormalDuration(int milliseconds) {
        _androidVibrationDurations[Intensity::Normal] = milliseconds;
    }
    static void SetHardDuration(int milliseconds) {
        _androidVibrationDurations[Intensity::Hard] = milliseconds;
    }

    /// android.os.Build$VERSION.SDK_INT, read at every use.
    static int SDKVersion();
    static bool OreoOrHigher() { return SDKVersion() > 25; }
    static bool HasAmplituideControl();
    static bool HasVibrator();
    /// 127 on Oreo or higher, else −1.
    static int DefaultAmplitude() { return OreoOrHigher() ? 127 : -1; }

    /// Replaces the bridge (default: the desktop's recording one, made on first use).
    static void SetBridge(std::unique_ptr<Engine::AndroidBridge> bridge);
    static Engine::AndroidBridge& Bridge();

private:
    /// The vibrator service, looked up once; throws when the activity has none.
    static Engine::AndroidBridge& Vibrator();
    static bool VibrationOn();

    static inline std::map<Intensity, int> _androidVibrationDurations{
        {Intensity::Soft, 50}, {Intensity::Normal, 125}, {Intensity::Hard, 250}};
    static inline bool _vibratorservice = false;
    static inline std::unique_ptr<Engine::AndroidBridge> _bridge;
    static void Reset();
    static const Engine::ResetAfterEachEngine _resetAfterEachEngine;
};

std::string_view ToString(VibrationController::Intensity intensity);

} // namespace Tovane::Services
