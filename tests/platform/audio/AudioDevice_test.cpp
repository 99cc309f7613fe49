/*
 * Checks which audio device the engine ends up with for a given driver choice, and how sounds are
 * timed when there is none. The driver is settled through UseDriver before the audio system is
 * asked about its device; the tests then look at the system, the logged lines and sources playing
 * a half-second clip. Without a device a clip has no mixer chunk, so playback is followed by
 * moving engine time with RunFor.
 */
#include <SDL_hints.h>

#include "AudioTest.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

using namespace Engine;
using namespace AudioTests;

namespace {

TEST_F(AudioDeviceTest, WithNoDriverAskedARealDeviceOpensOrTheDummyDriverSilently) {
    AudioSystem& audio = UseDriver(nullptr);
    ASSERT_TRUE(audio.hasDevice());
    EXPECT_NE(audio.driver(), "disk");
    // No sound card (as in these containers) is no fault: nothing is said.
    if (audio.driver() == "dummy") {
        EXPECT_TRUE(console.lines().empty());
    }
    // The fallback is not left behind for the next engine, which chooses again.
    EXPECT_EQ(SDL_GetHint(SDL_HINT_AUDIODRIVER), nullptr);
}

TEST_F(AudioDeviceTest, TheAskedDriverOpensWithoutAWarning) {
    AudioSystem& audio = UseDriver("dummy");
    EXPECT_EQ(audio.driver(), "dummy");
    EXPECT_TRUE(console.On(LogChannel::Warning).empty());
}

TEST_F(AudioDeviceTest, StayingWithoutADeviceOpensNoneDecodesNoClipAndTimesSoundsOnTheEngineClock) {
    AudioSystem& audio = UseDriver("dummy"); // one that would open
    // The driver named above would open, so the missing device comes from this call and not from a
    // failure, and no warning is expected.
    audio.StayWithoutDevice();
    AudioClip* clip = LoadClip("beep", 0.5);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->chunk(), nullptr);
    EXPECT_FALSE(audio.hasDevice());
    EXPECT_TRUE(console.On(LogChannel::Warning).empty());

    auto* source = GameObject::Create("speaker")->AddComponent<AudioSource>();
    source->SetClip(clip);
    source->Play();
    // 0.4 s of the 0.5 s clip leaves it playing; 0.2 s more makes 0.6 s, past its end.
    RunFor(0.4);
    EXPECT_TRUE(source->isPlaying());
    RunFor(0.2);
    EXPECT_FALSE(source->isPlaying());
}

class SilentAudioTest : public AudioDeviceTest {
protected:
    void SetUp() override {
        AudioDeviceTest::SetUp();
        // The base SetUp has to run first; the driver must be set before the audio opens its
        // device.
        UseDriver("no-such-driver");
    }
};

TEST_F(SilentAudioTest, AFailingDriverLeavesTheGameWithoutSoundAndOneWarning) {
    EXPECT_FALSE(AudioSystem::Instance()->hasDevice());
    const auto warnings = console.On(LogChannel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("'no-such-driver' did not open"), std::string::npos);
    EXPECT_NE(warnings[0].find("without sound"), std::string::npos);
}

TEST_F(SilentAudioTest, SoundsAreTimedOnTheEngineClockAndThePauseHoldsThem) {
    AudioClip* clip = LoadClip("beep", 0.5);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->chunk(), nullptr);
    EXPECT_NEAR(clip->length(), 0.5, 1e-4);

    auto* source = GameObject::Create("speaker")->AddComponent<AudioSource>();
    source->SetClip(clip);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    RunFor(0.4);
    EXPECT_TRUE(source->isPlaying());
    // Time under the pause does not count: the 1.0 s run uses up nothing, the next 0.06 s leaves
    // 0.04 s, and the last 0.06 s passes the end.
    AudioListener::SetPause(true);
    RunFor(1.0);
    EXPECT_TRUE(source->isPlaying());
    AudioListener::SetPause(false);
    RunFor(0.06);
    EXPECT_TRUE(source->isPlaying()); // 0.1 s were left when it paused
    RunFor(0.06);
    EXPECT_FALSE(source->isPlaying());

    source->SetLoop(true);
    source->Play();
    // Four times the clip's length, so a sound that did not loop would have ended.
    RunFor(2.0);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(SilentAudioTest, VolumesKeepWhatWasSet) {
    auto* source = GameObject::Create("speaker")->AddComponent<AudioSource>();
    source->SetVolume(0.25f);
    source->SetMute(true);
    AudioListener::SetVolume(0.5f);
    EXPECT_EQ(source->volume(), 0.25f);
    EXPECT_TRUE(source->mute());
    EXPECT_EQ(AudioListener::volume(), 0.5f);
    EXPECT_TRUE(console.On(LogChannel::Error).empty());
}

} // namespace
