/*
 * Tests playback against real SDL_mixer channels on the dummy driver. A clip is written as a WAV
 * tone, loaded as an asset, given to a source and played; ChannelsPlaying then finds the mixer
 * channels holding that clip's chunk, so what the source reports can be compared with what the
 * mixer does. The mixer runs in real time: a test that waits for a sound to end by itself uses a
 * short clip and WaitForAudio, and clips of five seconds stay playing while a test inspects them.
 */
#include <vector>

#include <SDL_mixer.h>

#include "AudioTest.h"
#include "platform/assets/Instantiate.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

using namespace Engine;
using namespace AudioTests;

namespace {

/// The mixer channels playing this clip now.
std::vector<int> ChannelsPlaying(const AudioClip& clip) {
    std::vector<int> channels;
    // Both checks are needed: a channel keeps its last chunk after the sound has ended, so
    // Mix_Playing rules out the finished ones. A paused channel still counts as playing there,
    // which the pause test relies on. The channels come out in ascending order.
    for (int channel = 0; channel < AudioSystem::kChannels; ++channel)
        if (Mix_Playing(channel) && Mix_GetChunk(channel) == clip.chunk()) channels.push_back(channel);
    return channels;
}

class AudioSourceTest : public AudioTest {
protected:
    // The object's name appears in the warnings checked below. The clip may be null, which gives a
    // live source with nothing to play.
    AudioSource* NewSource(AudioClip* clip) {
        auto* source = GameObject::Create("speaker")->AddComponent<AudioSource>();
        source->SetClip(clip);
        return source;
    }
};

TEST_F(AudioSourceTest, AClipLoadsAsAnAssetAndPlaysUntilTheMixerHasFinishedIt) {
    AudioClip* clip = LoadClip("click", 0.1);
    ASSERT_NE(clip, nullptr);
    EXPECT_NE(clip->chunk(), nullptr);
    EXPECT_EQ(clip->name(), "click");
    EXPECT_NEAR(clip->length(), 0.1, 1e-3);

    AudioSource* source = NewSource(clip);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(ChannelsPlaying(*clip).size(), 1u);
    // The clip ends on the audio thread in real time, so the test polls for it instead of stepping
    // engine frames.
    EXPECT_TRUE(WaitForAudio([&] { return !source->isPlaying(); }));
    EXPECT_TRUE(console.On(LogChannel::Error).empty());
}

TEST_F(AudioSourceTest, AFinishedSoundStaysFinishedWhenItsChannelPlaysAnother) {
    AudioClip* click = LoadClip("click", 0.05);
    AudioClip* tone = LoadClip("tone", 5);
    AudioSource* first = NewSource(click);
    AudioSource* second = NewSource(tone);
    first->Play();
    // Noted while the click still plays, to compare with the channel the tone gets later.
    const std::vector<int> channel = ChannelsPlaying(*click);
    ASSERT_TRUE(WaitForAudio([&] { return !first->isPlaying(); }));
    second->Play();
    EXPECT_EQ(ChannelsPlaying(*tone), channel); // the mixer reuses the lowest free channel
    EXPECT_FALSE(first->isPlaying());
    // The first source's old channel now plays the tone, so stopping the finished source must not
    // halt it.
    first->Stop();
    EXPECT_TRUE(second->isPlaying());
}

TEST_F(AudioSourceTest, ALoopingClipPlaysOnUntilStoppedAndPlayRestartsIt) {
    AudioClip* clip = LoadClip("hum", 0.05);
    AudioSource* source = NewSource(clip);
    source->SetLoop(true);
    source->Play();
    // The second Play replaces the first sound rather than adding one, so a single channel holds
    // the clip.
    source->Play();
    EXPECT_EQ(ChannelsPlaying(*clip).size(), 1u);
    SDL_Delay(200); // four times the clip's length, in real time
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(ChannelsPlaying(*clip).empty());
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipCountAsPlayingAndStopEndsThemAll) {
    AudioClip* music = LoadClip("music", 5);
    AudioClip* shot = LoadClip("shot", 5);
    AudioSource* source = NewSource(music);
    // Before Play, the one-shot alone makes the source count as playing. Later three channels are
    // in use: one for the music and two for the same shot, since one-shots do not cut each other
    // off.
    source->PlayOneShot(shot);
    EXPECT_TRUE(source->isPlaying());
    source->Play();
    source->PlayOneShot(shot);
    EXPECT_EQ(ChannelsPlaying(*music).size(), 1u);
    EXPECT_EQ(ChannelsPlaying(*shot).size(), 2u);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(ChannelsPlaying(*shot).empty());
}

TEST_F(AudioSourceTest, VolumeMuteAndTheListenerVolumeReachTheMixer) {
    AudioClip* clip = LoadClip("tone", 5);
    AudioSource* source = NewSource(clip);
    source->SetVolume(0.5f);
    source->Play();
    source->PlayOneShot(clip, 0.5f);
    auto volumes = [&] {
        std::vector<int> out;
        // A volume of -1 makes Mix_Volume report the channel's volume without changing it.
        for (int channel : ChannelsPlaying(*clip))
            out.push_back(Mix_Volume(channel, -1));
        return out;
    };
    // SDL_mixer volumes run from 0 to 128. The clip at 0.5 gives 64; the one-shot is scaled by its
    // own 0.5 as well, 0.5 * 0.5 * 128 = 32.
    EXPECT_EQ(volumes(), (std::vector<int>{64, 32}));
    source->SetMute(true);
    EXPECT_EQ(volumes(), (std::vector<int>{0, 0}));
    source->SetMute(false);
    // 3 is clamped to 1. The one-shot keeps its own scale while it plays, so the two channels go
    // to 1 * 128 = 128 and 0.5 * 128 = 64.
    source->SetVolume(3);
    EXPECT_EQ(source->volume(), 1.0f);
    EXPECT_EQ(volumes(), (std::vector<int>{128, 64}));

    AudioListener::SetVolume(0.25f);
    EXPECT_EQ(AudioListener::volume(), 0.25f);
    // The listener's volume lands in the mixer's master volume: 0.25 * 128 = 32.
    EXPECT_EQ(Mix_MasterVolume(-1), 32);
}

TEST_F(AudioSourceTest, TheListenerPauseHoldsEverySoundAndSoundsStartedMeanwhile) {
    AudioClip* clip = LoadClip("tone", 5);
    AudioSource* source = NewSource(clip);
    source->Play();
    // One sound starts before the pause and one during it; both channels must be paused, yet the
    // source still counts as playing.
    AudioListener::SetPause(true);
    source->PlayOneShot(clip);
    const std::vector<int> channels = ChannelsPlaying(*clip);
    ASSERT_EQ(channels.size(), 2u);
    for (int channel : channels)
        EXPECT_TRUE(Mix_Paused(channel));
    EXPECT_TRUE(source->isPlaying());
    AudioListener::SetPause(false);
    for (int channel : channels)
        EXPECT_FALSE(Mix_Paused(channel));
}

TEST_F(AudioSourceTest, ASourceFromAPrefabPlaysOnAwakeEachTimeItGoesLiveAndStopsWhenItGoes) {
    // Writes the file the prefab's clip field names, so that it exists by the time the prefab is
    // loaded.
    LoadClip("engine", 5);
    Write("prefabs/Speaker.prefab", R"({"objects": [{"name": "Speaker", "components": [
        {"type": "AudioSource", "fields": {"clip": {"asset": "sounds/engine"}, "volume": 0.5,
                                           "mute": true, "loop": true, "playOnAwake": true}}]}]})");
    auto* prefab = Resources::Load<GameObject>("prefabs/Speaker");
    ASSERT_NE(prefab, nullptr);
    // Instantiating a component gives the matching component on the copied object. The copy is
    // live and starts by playOnAwake, while the prefab's own source stays silent.
    auto* source = Instantiate(prefab->GetComponent<AudioSource>());
    EXPECT_EQ(source->clip(), Resources::Load<AudioClip>("sounds/engine"));
    EXPECT_EQ(source->volume(), 0.5f);
    EXPECT_TRUE(source->mute());
    EXPECT_TRUE(source->loop());
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FALSE(prefab->GetComponent<AudioSource>()->isPlaying());

    // Going inactive or being disabled stops the sound, and coming back starts it again as long as
    // playOnAwake is set; once that is cleared, enabling leaves the source silent.
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    source->gameObject()->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    source->SetPlayOnAwake(false);
    source->SetEnabled(true);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayingWithoutAClipOrWhileNotLiveIsRefusedWithAWarning) {
    AudioClip* clip = LoadClip("tone", 5);
    AudioSource* empty = NewSource(nullptr);
    AudioSource* disabled = NewSource(clip);
    disabled->SetEnabled(false);
    // Drops anything logged while setting up, so the list below holds the warnings of the four
    // calls alone.
    console.Clear();

    empty->Play();
    empty->PlayOneShot(nullptr);
    disabled->Play();
    disabled->PlayOneShot(clip);
    EXPECT_FALSE(empty->isPlaying());
    EXPECT_FALSE(disabled->isPlaying());
    // One warning per refused call, in call order. The empty source is live and the disabled one
    // has a clip, so each message has a single cause.
    EXPECT_EQ(console.On(LogChannel::Warning),
              (std::vector<std::string>{
                  "AudioSource.Play on 'speaker': it has no clip.",
                  "AudioSource.PlayOneShot on 'speaker': it has no clip.",
                  "AudioSource.Play on 'speaker': it is disabled or its object inactive.",
                  "AudioSource.PlayOneShot on 'speaker': it is disabled or its object inactive."}));
}

TEST_F(AudioSourceTest, AnotherClipStopsTheOnePlaying) {
    AudioClip* first = LoadClip("first", 5);
    AudioSource* source = NewSource(first);
    source->Play();
    // Setting another clip stops the current one and does not start the new one.
    source->SetClip(LoadClip("second", 5));
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(ChannelsPlaying(*first).empty());
}

} // namespace
