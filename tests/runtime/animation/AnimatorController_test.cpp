/*
 * An animator controller is run here on a prefab whose number-counting texts act as visible
 * progress. A package is started by name, its animators run side by side, and the package
 * completes when the slowest is done. The tests read the texts and an ordered list of the
 * controller's complete and stop events to tell finished, stopped and refused animations apart.
 * Times are chosen a little past each duration, so that a check never falls on the very moment of
 * completion.
 */
#include <string>
#include <vector>

#include "level/LevelTest.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/GameObject.h"
#include "platform/ui/StyledText.h"
#include "runtime/animation/TovAnimatorController.h"
#include "screens/animation/TextAnimator.h"

using namespace Tovane::Animation;

namespace {

/// A controller with two packages: "Count" (texts counting to 100 over 1 s and 2 s) and "Blink"
/// (a text counting to 5 over 0.5 s).
class AnimatorControllerTest : public LevelTests::LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        UseWrittenAssets();
        Write("prefabs/Menu.prefab", R"({"objects": [{"name": "Menu", "components": [
            {"type": "TovAnimatorController", "fields": {"Animations": {
                "keys": ["Count", "Blink"],
                "values": [{"_animators": ["Slow:TextAnimator", "Fast:TextAnimator"]},
                           {"_animators": ["Blink:TextAnimator"]}]}}}],
          "children": [)" + Counter("Slow", 2, 100) +
                                         "," + Counter("Fast", 1, 100) + "," + Counter("Blink", 0.5f, 5) +
                                         "]}]}");
        menu = Engine::Instantiate(Engine::Resources::Load<Engine::GameObject>("prefabs/Menu"));
        ASSERT_NE(menu, nullptr);
        controller = menu->GetComponent<TovAnimatorController>();
        controller->onComplete.Add([this] { events.push_back("complete"); });
        controller->onStop.Add([this] { events.push_back("stop"); });
    }

    // The name serves both as the object's name and as the _text reference, so each animator
    // writes to the text on its own object. std::to_string turns 0.5 into "0.500000", which is a
    // valid JSON number. The initial text "-" differs from any count, so it shows that an animator
    // has never run.
    static std::string Counter(const std::string& name, float seconds, int to) {
        return R"({"name": ")" + name + R"(", "components": [{"type": "StyledText", "fields": {"text": "-"}},
            {"type": "TextAnimator", "fields": {"_text": ")" +
               name + R"(", "_steps": [{"TransitionDuration": )" + std::to_string(seconds) +
               R"(, "ChangeNumber": true, "FromValue": 0, "ToValue": )" + std::to_string(to) + "}]}}]}";
    }

    std::string TextOf(const std::string& child) const {
        return menu->transform()->Find(child)->gameObject()->GetComponent<Engine::StyledText>()->text();
    }

    Engine::GameObject* menu = nullptr;
    TovAnimatorController* controller = nullptr;
    // Both events go into one list, so a test can check their order as well as their number.
    std::vector<std::string> events;
};

TEST_F(AnimatorControllerTest, APackageCompletesOnceWhenEveryAnimatorHasFinished) {
    int actions = 0;
    controller->Play("Count").OnComplete([&] { ++actions; });
    EXPECT_TRUE(controller->IsAnimating());
    // After 1.1 s Fast, with its 1 s, is done and Slow, with its 2 s, is not. The package
    // therefore counts one completed animator and is still animating; the further second brings
    // the total to 2.1 s and finishes both.
    RunFor(1.1);
    EXPECT_EQ(TextOf("Fast"), "100");
    EXPECT_NE(TextOf("Slow"), "100");
    EXPECT_TRUE(controller->IsAnimating()) << "one of two animators has finished";
    EXPECT_EQ(controller->Animations.Find("Count")->CompletedAnimationCount(), 1);

    RunFor(1);
    EXPECT_EQ(TextOf("Slow"), "100");
    EXPECT_FALSE(controller->IsAnimating());
    EXPECT_EQ(events, std::vector<std::string>{"complete"});
    EXPECT_EQ(actions, 1);

    // The package is played again without a new action. Were the first one kept, the count would
    // rise to 2.
    controller->Play("Count");
    RunFor(2.1);
    EXPECT_EQ(actions, 1) << "an OnComplete action runs at one completion only";
}

// Each type gets the same course: Count runs for 0.5 s, then Blink is asked for. The two
// overriding types stop Count and play Blink, while the other three let Count go on and drop the
// request.
TEST_F(AnimatorControllerTest, ARequestWhileAnimatingFollowsTheOverrideType) {
    struct Case {
        AnimationOverrideType type;
        bool blinkPlays;
        bool countStopped;
    };
    const Case cases[] = {
        {AnimationOverrideType::Override, true, true},
        {AnimationOverrideType::SetDefaultNOverride, true, true},
        {AnimationOverrideType::Ignore, false, false},
        {AnimationOverrideType::Stack, false, false},
        {AnimationOverrideType::Queue, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        controller->OverrideType = c.type;
        controller->Animate("Count");
        RunFor(0.5);
        // A stopped Slow keeps this midway text, while one that runs on ends at "100", so
        // comparing with it later tells the two apart.
        const std::string slowMidway = TextOf("Slow");
        events.clear();

        controller->Animate("Blink");
        // Two seconds cover either outcome, Blink's 0.5 s or the 1.5 s that Count has left, so
        // exactly one completion is expected in each case.
        RunFor(2);
        EXPECT_EQ(TextOf("Blink") == "5", c.blinkPlays);
        EXPECT_EQ(TextOf("Slow") == slowMidway, c.countStopped);
        EXPECT_EQ(controller->PlayingAnimation(), c.blinkPlays ? "Blink" : "Count");
        EXPECT_EQ(events, (c.countStopped ? std::vector<std::string>{"stop", "complete"}
                                          : std::vector<std::string>{"complete"}))
            << "a request that is not taken is not kept for later either";
        EXPECT_FALSE(controller->IsAnimating());

        // Blink takes 0.5 s, so a request that had been kept would have reached "5" within this
        // extra second.
        RunFor(1);
        EXPECT_EQ(TextOf("Blink") == "5", c.blinkPlays) << "Queue and Stack keep nothing to play later";
        // The text is reset for the next case, as a "5" left over from here would look as if Blink
        // had played there.
        menu->transform()->Find("Blink")->gameObject()->GetComponent<Engine::StyledText>()->SetText("-");
    }
}

TEST_F(AnimatorControllerTest, StopDropsTheCompletionActionAndFreezesTheAnimators) {
    int actions = 0;
    controller->Play("Count").OnComplete([&] { ++actions; });
    RunFor(0.5);
    // Stopping raises only the stop event. The three seconds that follow are longer than Count
    // needs, so a tween or completion that was still alive would show up.
    controller->Stop();
    const std::string frozen = TextOf("Slow");
    RunFor(3);
    EXPECT_EQ(TextOf("Slow"), frozen);
    EXPECT_EQ(events, std::vector<std::string>{"stop"});
    EXPECT_FALSE(controller->IsAnimating());

    // The new run completes normally, but the action given to the stopped run must not be carried
    // over to it.
    controller->Play("Count");
    RunFor(2.1);
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"stop", "complete"}));
}

// The package is driven directly and not through the controller, so the stopping is shown to be
// the package's own work.
TEST_F(AnimatorControllerTest, ToDefaultStopsEveryAnimatorOfThePackage) {
    TovAnimationPackage* count = controller->Animations.Find("Count");
    count->Play();
    RunFor(0.5);
    count->ToDefault();
    for (const auto& animator : count->Animators())
        EXPECT_TRUE(static_cast<TextAnimator*>(animator.get())->ActiveTweens.empty());
    const std::string frozen = TextOf("Slow");
    RunFor(1);
    EXPECT_EQ(TextOf("Slow"), frozen);
    EXPECT_FALSE(count->IsAnimating);
}

TEST_F(AnimatorControllerTest, AnUnknownAnimationNameIsLoggedAndPlaysNothing) {
    controller->Play("Missing");
    EXPECT_FALSE(controller->IsAnimating());
    EXPECT_TRUE(console.Contains("[TovAnimatorController] [Play]: No animation named 'Missing'."));
    // One second is enough for either Blink or Fast to finish, so the untouched "-" shows that no
    // package was started in place of the missing one.
    RunFor(1);
    EXPECT_EQ(TextOf("Blink"), "-");
}

} // namespace
