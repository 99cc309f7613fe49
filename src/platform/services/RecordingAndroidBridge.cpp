/*
 * Stands in for the Android vibrator by writing calls down as text instead of vibrating. The
 * Device settings decide what the queries answer and whether the effect calls exist at all, so
 * code can be run against different API levels. Effects are created first and then passed to
 * Vibrate, which records the same description again inside "vibrate(...)"; vibrations() later
 * filters the record down to what reached the vibrator.
 */
#include "platform/services/RecordingAndroidBridge.h"

#include <stdexcept>

namespace Engine {
namespace {

// Below this level hasAmplitudeControl and both effect factories throw, while the legacy Vibrate
// overloads are still recorded.
constexpr int EffectsApiLevel = 26;

// Formats numbers as in "[0, 200, 100]"; an empty vector gives "[]".
template <class T> std::string List(const std::vector<T>& values) {
    std::string text = "[";
    for (std::size_t i = 0; i < values.size(); ++i)
        text += (i ? ", " : "") + std::to_string(values[i]);
    return text + "]";
}

// A one-shot effect must hold at least one timing and one amplitude, since the first of each is
// read unchecked. For a waveform the amplitudes are left out when empty: timings 0 and 200 with
// repeat -1 give "createWaveform([0, 200], -1)".
std::string Describe(const VibrationEffect& effect) {
    if (effect.oneShot)
        return "createOneShot(" + std::to_string(effect.timings[0]) + ", " +
               std::to_string(effect.amplitudes[0]) + ")";
    std::string text = "createWaveform(" + List(effect.timings) + ", ";
    if (!effect.amplitudes.empty()) text += List(effect.amplitudes) + ", ";
    return text + std::to_string(effect.repeat) + ")";
}

} // namespace

RecordingAndroidBridge::RecordingAndroidBridge(Device device) : _device(device) {}

RecordingAndroidBridge::Device RecordingAndroidBridge::FromConfig(const ConfigSection& section) {
    Device device;
    device.sdkVersion = section.Integer("sdkVersion", device.sdkVersion);
    device.hasVibrator = section.Flag("hasVibrator", device.hasVibrator);
    device.hasAmplitudeControl = section.Flag("hasAmplitudeControl", device.hasAmplitudeControl);
    return device;
}

int RecordingAndroidBridge::SdkInt() {
    _calls.push_back("SDK_INT");
    return _device.sdkVersion;
}

bool RecordingAndroidBridge::HasVibrator() {
    _calls.push_back("hasVibrator()");
    return _device.hasVibrator;
}

bool RecordingAndroidBridge::HasAmplitudeControl() {
    // Recorded before the level check, so the attempt stays in the record even when the call
    // throws. The effect factories do the opposite and record only calls that succeed.
    _calls.push_back("hasAmplitudeControl()");
    if (_device.sdkVersion < EffectsApiLevel)
        throw std::runtime_error("java.lang.NoSuchMethodError: hasAmplitudeControl needs API level 26");
    return _device.hasAmplitudeControl;
}

void RecordingAndroidBridge::RequireEffects(const char* call) const {
    if (_device.sdkVersion < EffectsApiLevel)
        throw std::runtime_error(
            std::string("java.lang.ClassNotFoundException: android.os.VibrationEffect (") + call +
            " on API level " + std::to_string(_device.sdkVersion) + ")");
}

VibrationEffect RecordingAndroidBridge::CreateOneShot(std::int64_t milliseconds, int amplitude) {
    RequireEffects("createOneShot");
    // -1 is let through beside 1 to 255, so 0 and 256 are both refused.
    if (amplitude != -1 && (amplitude < 1 || amplitude > 255))
        throw std::invalid_argument(
            "java.lang.IllegalArgumentException: amplitude must be -1 or 1 to 255, got " +
            std::to_string(amplitude));
    // The fields are timings, amplitudes, repeat and oneShot; the last one makes Describe choose
    // the one-shot form.
    VibrationEffect effect{{milliseconds}, {amplitude}, -1, true};
    _calls.push_back(Describe(effect));
    return effect;
}

VibrationEffect RecordingAndroidBridge::CreateWaveform(const std::vector<std::int64_t>& timings,
                                                       const std::vector<int>& amplitudes, int repeat) {
    RequireEffects("createWaveform");
    // Each amplitude belongs to the timing at the same index, so the lengths must match; an empty
    // list is the form without amplitudes.
    if (!amplitudes.empty() && amplitudes.size() != timings.size())
        throw std::invalid_argument(
            "java.lang.IllegalArgumentException: timing and amplitude arrays differ in length");
    VibrationEffect effect{timings, amplitudes, repeat, false};
    _calls.push_back(Describe(effect));
    return effect;
}

void RecordingAndroidBridge::Vibrate(const VibrationEffect& effect) {
    _calls.push_back("vibrate(" + Describe(effect) + ")");
}

void RecordingAndroidBridge::Vibrate(std::int64_t milliseconds) {
    _calls.push_back("vibrate(" + std::to_string(milliseconds) + ")");
}

void RecordingAndroidBridge::Vibrate(const std::vector<std::int64_t>& pattern, int repeat) {
    _calls.push_back("vibrate(" + List(pattern) + ", " + std::to_string(repeat) + ")");
}

void RecordingAndroidBridge::Cancel() {
    _calls.push_back("cancel()");
}

void RecordingAndroidBridge::DefaultVibrate() {
    _calls.push_back("Handheld.Vibrate()");
}

// Keeps the calls that start or stop a vibration, in call order. Searching backwards from position
// 0 is a prefix test, so "vibrate(200)" matches while "createOneShot(200, -1)" and the queries are
// left out.
std::vector<std::string> RecordingAndroidBridge::vibrations() const {
    std::vector<std::string> found;
    for (const std::string& call : _calls)
        if (call.rfind("vibrate(", 0) == 0 || call == "cancel()" || call == "Handheld.Vibrate()")
            found.push_back(call);
    return found;
}

} // namespace Engine
