#pragma once
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>

#include <SDL_timer.h>

#include "platform/assets/Resources.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "support/EngineTest.h"

namespace AudioTests {

/// A 16-bit mono PCM WAV file of a 440 Hz tone.
inline std::string WavBytes(double seconds, int frequency = 22050) {
    const auto frames = static_cast<std::uint32_t>(std::lround(seconds * frequency));
    std::string bytes;
    auto u32 = [&bytes](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    auto u16 = [&bytes](std::uint16_t v) {
        bytes += static_cast<char>(v & 0xFF);
        bytes += static_cast<char>(v >> 8);
    };
    bytes += "RIFF";
    u32(36 + frames * 2);
    bytes += "WAVEfmt ";
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(static_cast<std::uint32_t>(frequency));
    u32(static_cast<std::uint32_t>(frequency) * 2);
    u16(2);
    u16(16);
    bytes += "data";
    u32(frames * 2);
    for (std::uint32_t i = 0; i < frames; ++i)
        u16(static_cast<std::uint16_t>(
            static_cast<std::int16_t>(8000 * std::sin(i * 2 * std::numbers::pi * 440 / frequency))));
    return bytes;
}

/// The engine fixture with assets in a fresh folder; UseDriver chooses the audio driver
/// (SDL_AUDIODRIVER; null leaves it unset) before the engine's audio opens its device.
class AudioDeviceTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::Resources::SetRoot(dataDir + "/assets");
    }

    Engine::AudioSystem& UseDriver(const char* driver) {
        if (driver)
            setenv("SDL_AUDIODRIVER", driver, 1);
        else
            unsetenv("SDL_AUDIODRIVER");
        return *Engine::AudioSystem::Instance();
    }

    /// Writes a file under the assets root; returns its full path.
    std::string Write(const std::string& relative, const std::string& bytes) {
        std::filesystem::path file = std::filesystem::path(Engine::Resources::root()) / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
        return file.string();
    }

    Engine::AudioClip* LoadClip(const std::string& name, double seconds) {
        Write("sounds/" + name + ".wav", WavBytes(seconds));
        return Engine::Resources::Load<Engine::AudioClip>("sounds/" + name);
    }
};

/// Audio on the dummy driver: real SDL_mixer channels, played in real time, silently.
class AudioTest : public AudioDeviceTest {
protected:
    void SetUp() override {
        AudioDeviceTest::SetUp();
        UseDriver("dummy");
    }
};

/// Waits for the audio thread, at most `seconds` of real time; true once the condition holds.
inline bool WaitForAudio(const std::function<bool()>& condition, double seconds = 5) {
    const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(seconds * 1000);
    while (!condition()) {
        if (SDL_GetTicks64() > end) return false;
        SDL_Delay(5);
    }
    return true;
}

} // namespace AudioTests
