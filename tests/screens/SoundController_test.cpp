/*
 * Checks which sounds obstacle events start and how the music follows the state of the run, using
 * the game's own sound files on SDL's dummy driver. The fixture builds one SoundController with an
 * audio source and three clips of each kind, plus a breakable and a plain obstacle to pass to the
 * static events. Effects are detected through the controller's last voice, and the music through
 * the volume of its source over time.
 */
#include <cstdlib>
#include <string>

#include "ScreenTest.h"
#include "core/data/GameConfig.h"
#include "core/data/PlayerData.h"
#include "level/BreakableObstacleBehaviour.h"
#include "platform/audio/AudioClip.h"
#include "screens/presentation/SoundController.h"

using namespace Game::Scripts;

namespace {

/// The sound controller over the committed sounds.
class SoundControllerTest : public ScreenTests::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        UseGameAssets({"sounds"});
        // The source does not play on awake, so music that is running later was started by the
        // controller.
        Engine::GameObject* root = Spawn("Sounds", R"({"objects": [{"name": "Sounds", "components": [
            {"type": "AudioSource", "fields": {"clip": {"asset": "sounds/MusicLoop"}, "playOnAwake": false}},
            {"type": "SoundController", "fields": {"_inGameMusic": ":AudioSource",
              "CrackSoundClips": [{"asset": "sounds/CrackClick1"}, {"asset": "sounds/CrackClick2"}, {"asset": "sounds/CrackClick3"}],
              "ShatterSoundClips": [{"asset": "sounds/ShatterBurst1"}, {"asset": "sounds/ShatterBurst2"},
                                    {"asset": "sounds/ShatterBurst3"}]}}]}]})");
        sounds = root->GetComponent<SoundController>();
        music = root->GetComponent<Engine::AudioSource>();
        // Pane and block differ in type alone, which is what decides whether a hit cracks.
        pane = Engine::GameObject::Create("Pane")->AddComponent<BreakableObstacleBehaviour>();
        block = Engine::GameObject::Create("Block")->AddComponent<ObstacleBehaviour>();
        // Lets the controller start before a test raises events or reads the music.
        StepFrames(1);
    }

    /// Whether the event started a new sound.
    bool Sounds(Engine::Event<ObstacleBehaviour*, Engine::Collider*>& event, ObstacleBehaviour* obstacle) {
        // The serial tells a new voice from an earlier one that may still be playing, and the
        // IsPlaying check rules out a voice that was handed out but is not running. Both are
        // needed for a clear yes.
        const std::uint64_t before = sounds->LastVoice().serial;
        event.Raise(obstacle, nullptr);
        return sounds->LastVoice().serial != before &&
               Engine::AudioSystem::Instance()->IsPlaying(sounds->LastVoice());
    }

    SoundController* sounds = nullptr;
    Engine::AudioSource* music = nullptr;
    BreakableObstacleBehaviour* pane = nullptr;
    ObstacleBehaviour* block = nullptr;
};

TEST_F(SoundControllerTest, TheCommittedSoundsAreShortClicksBurstsAndAnEightSecondLoop) {
    // Comes first and is fatal, since the other tests rely on playback that needs no sound device.
    ASSERT_EQ(Engine::AudioSystem::Instance()->driver(), "dummy");
    for (const auto& clip : sounds->CrackSoundClips) {
        ASSERT_NE(clip, nullptr);
        EXPECT_LE(clip->length(), 0.1f) << clip->name();
        EXPECT_NE(clip->chunk(), nullptr);
    }
    for (const auto& clip : sounds->ShatterSoundClips) {
        ASSERT_NE(clip, nullptr);
        // Bursts last from 0.4 to 1 s and clicks at most 0.1 s, so a clip filed in the wrong list
        // fails its range.
        EXPECT_GE(clip->length(), 0.4f) << clip->name();
        EXPECT_LE(clip->length(), 1.0f) << clip->name();
    }
    ASSERT_NE(music->clip(), nullptr);
    EXPECT_FLOAT_EQ(music->clip()->length(), 8.0f);
}

TEST_F(SoundControllerTest, ABreakableHitCracksAndADestroyedObstacleShatters) {
    EXPECT_TRUE(Sounds(ObstacleBehaviour::ObstacleHit, pane));
    // The number is an index into the three clips, so 0 to 2 are valid.
    EXPECT_GE(sounds->SoundNumber(), 0);
    EXPECT_LT(sounds->SoundNumber(), 3);
    EXPECT_FALSE(Sounds(ObstacleBehaviour::ObstacleHit, block)) << "a steel block does not crack";
    EXPECT_TRUE(Sounds(ObstacleBehaviour::ObstacleDestroyed, block));

    // Emptying one list shows which one an event draws from: the hit falls silent, while
    // destruction still finds its burst. It also shows that an empty list is skipped quietly.
    sounds->CrackSoundClips.clear();
    EXPECT_FALSE(Sounds(ObstacleBehaviour::ObstacleHit, pane)) << "the hit took a crack clip, not a burst";
    EXPECT_TRUE(Sounds(ObstacleBehaviour::ObstacleDestroyed, pane));
}

TEST_F(SoundControllerTest, NothingSoundsWhileThePlayersSettingOrTheTuningValueIsOff) {
    PlayerData::Instance().SetSound(false);
    EXPECT_FALSE(Sounds(ObstacleBehaviour::ObstacleHit, pane));
    EXPECT_FALSE(Sounds(ObstacleBehaviour::ObstacleDestroyed, pane));
    PlayerData::Instance().SetSound(true);
    // The player's setting is on again here, so the silence comes from the tuning value alone;
    // either switch is enough to mute.
    GameConfig::Instance().IsSoundEnabled.Value = false;
    EXPECT_FALSE(Sounds(ObstacleBehaviour::ObstacleDestroyed, pane));
    GameConfig::Instance().IsSoundEnabled.Value = true;
    EXPECT_TRUE(Sounds(ObstacleBehaviour::ObstacleDestroyed, pane));
}

TEST_F(SoundControllerTest, TheMusicFadesInWhileARunIsPlayedAndTheSettingSilencesItAtOnce) {
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(music->loop());
    // The music already loops at volume 0 before a run, so starting a run just has to raise the
    // volume.
    EXPECT_EQ(music->volume(), 0);

    ChangeState(GameState::Playing);
    // After 0.3 s the fade must be under way but not finished; 0.45 s more makes 0.75 s, by which
    // it has to rest at its full volume of 0.3.
    RunFor(0.3);
    EXPECT_GT(music->volume(), 0);
    EXPECT_LT(music->volume(), 0.3f);
    RunFor(0.45);
    EXPECT_FLOAT_EQ(music->volume(), 0.3f);

    PlayerData::Instance().SetSound(false);
    // One frame is all the setting gets, so switching sound off must cut the music and not fade
    // it.
    StepFrames(1);
    EXPECT_EQ(music->volume(), 0);
    PlayerData::Instance().SetSound(true);
    RunFor(0.75);
    EXPECT_FLOAT_EQ(music->volume(), 0.3f) << "back while the run goes on";

    ChangeState(GameState::Prompting);
    RunFor(0.75);
    EXPECT_EQ(music->volume(), 0);
    // Playing is entered again so that the music is audible before Idle; otherwise the last check
    // would pass on the silence left by Prompting.
    ChangeState(GameState::Playing);
    RunFor(0.75);
    ChangeState(GameState::Idle);
    RunFor(0.75);
    EXPECT_EQ(music->volume(), 0);
}

} // namespace
