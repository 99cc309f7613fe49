#pragma once
#include <string>
#include <vector>

#include "platform/services/AndroidBridge.h"
#include "platform/services/StandInConfig.h"

namespace Engine {

/// The desktop's Android: a device of a configured platform version (section "android":
/// "sdkVersion" 30, "hasVibrator" true, "hasAmplitudeControl" true) that records every call made to
/// it, as text ("vibrate(createOneShot(125, 127))"), in order. Effects need API level 26, as on a
/// phone.
class RecordingAndroidBridge final : public AndroidBridge {
public:
    struct Device {
        int sdkVersion = 30;
        bool hasVibrator = true;
        bool hasAmplitudeControl = true;
    };

    explicit RecordingAndroidBridge(Device device = FromConfig(StandInConfig::Load("android")));
    static Device FromConfig(const ConfigSection& section);

    int SdkInt() override;
    bool HasVibratorService() override { return true; }
    bool HasVibrator() override;
    bool HasAmplitudeControl() override;
    VibrationEffect CreateOneShot(std::int64_t milliseconds, int amplitude) override;
    VibrationEffect CreateWaveform(const std::vector<std::int64_t>& timings,
                                   const std::vector<int>& amplitudes, int repeat) override;
    void Vibrate(const VibrationEffect& effect) override;
    void Vibrate(std::int64_t milliseconds) override;
    void Vibrate(const std::vector<std::int64_t>& pattern, int repeat) override;
    void Cancel() override;
    void DefaultVibrate() override;

    /// Every call so far, oldest first.
    const std::vector<std::string>& calls() const { return _calls; }
    /// The vibrations only (vibrate, cancel and the default vibration), oldest first.
    std::vector<std::string> vibrations() const;

private:
    void RequireEffects(const char* call) const;
    Device _device;
    std::vector<std::string> _calls;
};

} // namespace Engine
