/*
 * Tests a text animator that counts numbers and changes colour on a styled label, step by step.
 * Each test writes a prefab from a JSON fragment, spawns it, lets simulated time pass and reads
 * the label's text and colour. Player stats serve as both the source and the destination of
 * counts, so they are set before the spawn that reads them.
 */
#include <set>
#include <string>

#include "core/data/PlayerData.h"
#include "level/LevelTest.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/GameObject.h"
#include "platform/ui/StyledText.h"
#include "screens/animation/TextAnimator.h"

using namespace Tovane::Animation;

namespace {

class TextAnimatorTest : public LevelTests::LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        UseWrittenAssets();
    }

    /// Each spawn writes its own prefab: a loaded path is shared until unloaded.
    int _spawned = 0;

    TextAnimator* Spawn(const std::string& fields) {
        // The counter gives a new path per call, such as prefabs/Label1 and then prefabs/Label2,
        // so a second spawn in one test gets its own fields.
        const std::string path = "prefabs/Label" + std::to_string(++_spawned);
        // The fields are spliced in after a trailing comma, so they must be a non-empty list of
        // JSON members without a comma at either end.
        Write(path + ".prefab", R"({"objects": [{"name": "Label", "components": [
            {"type": "StyledText"}, {"type": "TextAnimator", "fields": {"_text": "", )" +
                                    fields + "}}]}]}");
        auto* label = Engine::Instantiate(Engine::Resources::Load<Engine::GameObject>(path));
        // Each spawn points text at the newest label; checks on an earlier label have to come
        // before the next spawn.
        text = label->GetComponent<Engine::StyledText>();
        return label->GetComponent<TextAnimator>();
    }

    Engine::StyledText* text = nullptr;
};

TEST_F(TextAnimatorTest, CountingWithTheFormatterShowsShortFormsAndStoresTheEndInTheStat) {
    Spawn(R"("_playOnAwake": true, "_steps": [{"TransitionDuration": 2, "ChangeNumber": true,
        "UseFormatter": true, "FromValue": 0, "ToValue": 1500, "ResultType": "PlayerStat",
        "WriteResult_Number_PS": {"_statKey": "PlayerCoin"}}])");
    std::set<std::string> shown;
    // The 110 frames have to span the whole 2 second count, or the final text would not be
    // reached.
    for (int frame = 0; frame < 110; ++frame) {
        StepFrames(1);
        shown.insert(text->text());
    }
    EXPECT_EQ(text->text(), "1.5k");
    // Any one of three values will do, since a frame can step past a given short form.
    EXPECT_TRUE(shown.contains("1.2k") || shown.contains("1.3k") || shown.contains("1.4k"));
    EXPECT_FALSE(shown.contains("1500"));
    EXPECT_EQ(Game::Scripts::PlayerData::Instance().PlayerCoin(), 1500);
}

TEST_F(TextAnimatorTest, StepsReadTheirEndsFromStatsAndChainOnlyWithTriggerNext) {
    Game::Scripts::PlayerData::Instance().SetPlayerCoin(40);
    Game::Scripts::PlayerData::Instance().SetGainedCrystals(7);
    const std::string steps = R"("_steps": [
        {"TransitionDuration": 0.5, "ChangeNumber": true, "FromType": "TempStat", "From_TS": {"_statKey": "GainedCrystals"},
         "ToType": "PlayerStat", "To_PS": {"_statKey": "PlayerCoin"}},
        {"TransitionDuration": 0.5, "ChangeColor": true, "Color": "#FF0000"}])";
    TextAnimator* once = Spawn(R"("_playOnAwake": true, )" + steps);
    int stepEnds = 0, completions = 0;
    // The listeners are added before the first frame is stepped, so no step end is missed.
    once->AnimationStepCompleted.Add([&] { ++stepEnds; });
    once->AllAnimationsCompleted.Add([&] { ++completions; });
    StepFrames(1);
    // The count runs from 7 to 40 over half a second, so after one frame it must lie in between.
    EXPECT_GE(std::stoi(text->text()), 7) << "counts up from the run's crystals";
    EXPECT_LT(std::stoi(text->text()), 40);
    RunFor(2);
    EXPECT_EQ(text->text(), "40");
    EXPECT_EQ(text->color(), Engine::Color::white) << "the second step waits for a call";
    EXPECT_EQ(stepEnds, 1);
    once->Play();
    RunFor(1);
    EXPECT_EQ(text->color(), Engine::Color::red);
    EXPECT_EQ(completions, 1);

    TextAnimator* looping = Spawn(R"("_playOnAwake": true, "_loop": true, "_triggerNext": true, )" + steps);
    int loopEnds = 0;
    looping->AnimationStepCompleted.Add([&] { ++loopEnds; });
    // Steps of 0.5 seconds fit ten times into 5.1 seconds; asking for nine leaves room for frames
    // lost between steps.
    RunFor(5.1);
    EXPECT_GE(loopEnds, 9);
    EXPECT_FALSE(looping->ActiveTweens.empty());
}

TEST_F(TextAnimatorTest, PauseHoldsTheCountAndResumeGoesOn) {
    TextAnimator* animator = Spawn(R"("_playOnAwake": true, "_steps": [{"TransitionDuration": 1,
        "ChangeNumber": true, "FromValue": 0, "ToValue": 100}])");
    RunFor(0.3);
    animator->Pause();
    const std::string held = text->text();
    // Two seconds is far more than the 0.7 left of the count, so a pause that did not hold would
    // show 100.
    RunFor(2);
    EXPECT_EQ(text->text(), held);
    animator->Resume();
    RunFor(1);
    EXPECT_EQ(text->text(), "100");
}

} // namespace
