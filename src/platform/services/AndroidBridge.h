#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

/// A vibration effect as android.os.VibrationEffect makes it (API level 26 and above).
struct VibrationEffect {
    std::vector<std::int64_t> timings;
    /// Empty for an effect without amplitudes.
    std::vector<int> amplitudes;
    /// Index into timings to repeat from; -1: no repeat.
    int repeat = -1;
    /// Made by createOneShot (one timing and one amplitude).
    bool oneShot = false;
};

/// The engine's bridge to the Android classes the game uses: the platform version, the vibrator
/// service and vibration effects, and the engine's own default vibration. A call the platform does
/// not offer throws std::runtime_error, as the bridge passes Android's exceptions on.
class AndroidBridge {
public:
    virtual ~AndroidBridge() = default;

    /// android.os.Build$VERSION.SDK_INT.
    virtual int SdkInt() = 0;
    /// The activity's getSystemService("vibrator") is there.
    virtual bool HasVibratorService() = 0;
    virtual bool HasVibrator() = 0;
    virtual bool HasAmplitudeControl() = 0;
    /// VibrationEffect.createOneShot(milliseconds, amplitude).
    virtual VibrationEffect CreateOneShot(std::int64_t milliseconds, int amplitude) = 0;
    /// VibrationEffect.createWaveform(timings, [amplitudes,] repeat).
    virtual VibrationEffect CreateWaveform(const std::vector<std::int64_t>& timings,
                                           const std::vector<int>& amplitudes, int repeat) = 0;
    /// Vibrator.vibrate(VibrationEffect).
    virtual void Vibrate(const VibrationEffect& effect) = 0;
    /// The legacy Vibrator.vibrate(long).
    virtual void Vibrate(std::int64_t milliseconds) = 0;
    /// The legacy Vibrator.vibrate(long[] pattern, int repeat).
    virtual void Vibrate(const std::vector<std::int64_t>& pattern, int repeat) = 0;
    virtual void Cancel() = 0;
    /// The engine's default vibration (Handheld.Vibrate).
    virtual void DefaultVibrate() = 0;
};

} // namespace Engine
