/*
 * Plays pulses through an Android bridge, choosing the call by system version and by the player's
 * vibration setting. Vibrate turns an intensity into a duration and an amplitude for
 * VibrateOneShot, except for the default intensity, which goes straight to the bridge. Calls that
 * need the vibrator go through Vibrator, which checks once per bridge that the service exists.
 */
#include "services/haptics/VibrationController.h"

#include <cmath>
#include <stdexcept>

#include "core/data/PlayerData.h"
#include "platform/services/RecordingAndroidBridge.h"

namespace Tovane::Services {

// The intensity's number is the index, so the names must keep the enum's order and the value must
// lie between 0 and 3.
std::string_view ToString(VibrationController::Intensity intensity) {
    constexpr std::string_view names[] = {"Default", "Soft", "Normal", "Hard"};
    return names[static_cast<int>(intensity)];
}

void VibrationController::SetBridge(std::unique_ptr<Engine::AndroidBridge> bridge) {
    _bridge = std::move(bridge);
    // The service was found on the former bridge, so the new one has to be checked again.
    _vibratorservice = false;
}

Engine::AndroidBridge& VibrationController::Bridge() {
    if (!_bridge) _bridge = std::make_unique<Engine::RecordingAndroidBridge>();
    return *_bridge;
}

Engine::AndroidBridge& VibrationController::Vibrator() {
    Engine::AndroidBridge& bridge = Bridge();
    // Only success is remembered; while the service is absent, each call checks again and throws.
    if (!_vibratorservice) {
        if (!bridge.HasVibratorService())
            throw std::runtime_error("getSystemService(\"vibrator\") returned null");
        _vibratorservice = true;
    }
    return bridge;
}

bool VibrationController::VibrationOn() {
    return Game::Scripts::PlayerData::Instance().Vibration();
}

int VibrationController::SDKVersion() {
    return Bridge().SdkInt();
}

bool VibrationController::HasAmplituideControl() {
    // On systems older than Oreo the answer is false before the vibrator is touched, so this
    // cannot throw there for an absent service.
    return OreoOrHigher() && Vibrator().HasAmplitudeControl();
}

bool VibrationController::HasVibrator() {
    return Vibrator().HasVibrator();
}

void VibrationController::Vibrate(Intensity intensity) {
    if (!VibrationOn()) return;
    const std::string name(ToString(intensity));
    _log.Debug("Vibrated Start. Intensity: " + name);
    // Handled apart because the duration table has no entry for Default.
    if (intensity == Intensity::Default) {
        _log.Debug("Vibrated Default. Intensity: " + name);
        Bridge().DefaultVibrate();
        return;
    }
    const int duration = _androidVibrationDurations[intensity];
    // Each step adds half the default amplitude, rounded up. With a default of 5, Soft (1) gives
    // 2.5, so 3; Normal (2) gives 5; Hard (3) gives 7.5, so 8.
    const int amplitude = static_cast<int>(std::ceil(static_cast<int>(intensity) * 0.5 * DefaultAmplitude()));
    VibrateOneShot(duration, amplitude);
}

void VibrationController::VibrateOneShot(std::int64_t milliseconds, int amplitude) {
    // Before Oreo there are no vibration effects, so only the duration is used and the amplitude
    // is dropped.
    if (!OreoOrHigher()) {
        if (VibrationOn()) Vibrator().Vibrate(milliseconds);
        return;
    }
    // The caller passes -1 to ask for the default amplitude.
    if (amplitude == -1) amplitude = DefaultAmplitude();
    Engine::VibrationEffect effect = Bridge().CreateOneShot(milliseconds, amplitude);
    if (VibrationOn()) Vibrator().Vibrate(effect);
}

void VibrationController::VibrateWaveform(const std::vector<std::int64_t>& timings, int repeat) {
    VibrateWaveform(timings, {}, repeat);
}

void VibrationController::VibrateWaveform(const std::vector<std::int64_t>& timings,
                                          const std::vector<int>& amplitudes, int repeat) {
    // The older call takes the timings and the repeat index only; the amplitudes have no effect
    // here.
    if (!OreoOrHigher()) {
        if (VibrationOn()) Vibrator().Vibrate(timings, repeat);
        return;
    }
    Engine::VibrationEffect effect = Bridge().CreateWaveform(timings, amplitudes, repeat);
    if (VibrationOn()) Vibrator().Vibrate(effect);
}

// Ignores the vibration setting, so a running pattern can still be stopped after the player turns
// vibration off.
void VibrationController::Cancel() {
    Vibrator().Cancel();
}

const Engine::ResetAfterEachEngine VibrationController::_resetAfterEachEngine(&VibrationController::Reset);

void VibrationController::Reset() {
    _bridge.reset();
    _vibratorservice = false;
    // Puts the durations, in milliseconds, back to their defaults, so changes made during one run
    // do not reach the next.
    _androidVibrationDurations = {{Intensity::Soft, 50}, {Intensity::Normal, 125}, {Intensity::Hard, 250}};
}

} // namespace Tovane::Services
