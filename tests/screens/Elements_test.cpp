/*
 * Exercises small screen components one at a time, each built from a JSON prefab or created in
 * code, without the game canvas. Most tests follow one pattern: spawn the object, change a stat in
 * the shared PlayerData or call the component directly, run frames where the component needs them,
 * then read the text, size, colour or enabled flag that results. The two counter tests share
 * SpawnCounter, which also fills the fixture's pointers and counts finished transitions.
 */
#include <string>
#include <vector>

#include "ScreenTest.h"
#include "core/data/PlayerData.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "runtime/animation/TovAnimatorController.h"
#include "screens/elements/ButtonEvents.h"
#include "screens/elements/CountableElement.h"
#include "screens/elements/CustomizableButtonElement.h"
#include "screens/elements/ProgressElement.h"
#include "screens/presentation/CameraController.h"
#include "screens/presentation/RendererDisablerBehaviour.h"

using namespace Game::Scripts;

namespace {

class ElementsTest : public ScreenTests::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        UseWrittenAssets();
    }

    /// A counter of PlayerCoin with PlayerScore as its secondary stat, and an animator controller
    /// whose two packages count a text for half a second.
    CountableElement* SpawnCounter(const std::string& fields) {
        // The step lasts 0.5 s, which is why the animated test runs 0.6 s at a time to get past
        // its end.
        const std::string counting = R"([{"TransitionDuration": 0.5, "ChangeNumber": true, "ToValue": 10}])";
        // The running number gives each prefab its own path, so a second call with other fields
        // does not meet the file of the first. The fields text is spliced in after a comma and
        // before a closing brace: it must hold at least one JSON member and no trailing comma.
        Engine::GameObject* root =
            Spawn("Counter" + std::to_string(++_spawned), R"({"objects": [{"name": "Counter",
            "components": [{"type": "Text"},
              {"type": "CountableElement", "fields": {"_displayingCountable": {"_statKey": "PlayerCoin"},
                "_useSecondaryCountable": true, "_secondaryCountable": {"_statKey": "PlayerScore"},
                "_countableText": ":Text", "_animatorController": "Anim", )" +
                                                              fields + R"(}}],
            "children": [{"name": "Anim", "components": [{"type": "StyledText"},
              {"type": "TextAnimator", "fields": {"_text": "Anim", "_steps": )" +
                                                              counting + R"(}},
              {"type": "TovAnimatorController", "fields": {"Animations": {"keys": ["CountableChange", "CountableDecreasing"],
                "values": [{"_animators": ["Anim:TextAnimator"]}, {"_animators": ["Anim:TextAnimator"]}]}}}]}]}]})");
        text = root->GetComponent<Engine::Text>();
        controller = root->GetComponentInChildren<Tovane::Animation::TovAnimatorController>();
        auto* counter = root->GetComponent<CountableElement>();
        // The listener is added after the spawn, so a transition that completed during
        // instantiation would not be counted.
        counter->CountableChangeTransitionCompleted.AddListener([this] { ++transitions; });
        return counter;
    }

    int _spawned = 0;
    // Both pointers lead into the counter spawned last; destroying that counter leaves them
    // dangling until the next SpawnCounter.
    Engine::Text* text = nullptr;
    Tovane::Animation::TovAnimatorController* controller = nullptr;
    // Keeps adding up over the whole test, so later expectations are totals and not counts since
    // the last step.
    int transitions = 0;
};

TEST_F(ElementsTest, ACounterWithoutAnimationAppliesItsSecondaryStatByItsType) {
    struct Case {
        const char* type;
        int shown;
        int secondary;
    };
    // CountToAdd moves the secondary stat into the shown one: 1200 coins plus a score of 50 give
    // 1250, and the score drops to 0. LastDisplayedCount replaces the shown stat instead: 1200
    // coins become 40 and the score keeps its 40.
    for (const Case& c : {Case{"CountToAdd", 1250, 0}, Case{"LastDisplayedCount", 40, 40}}) {
        SCOPED_TRACE(c.type);
        PlayerData::Instance().SetPlayerCoin(1200);
        PlayerData::Instance().SetPlayerScore(0);
        // The score is set before the counter exists, so the counter has to pick up a difference
        // that is already waiting, not one announced while it listens.
        PlayerData::Instance().SetPlayerScore(c.type == std::string("CountToAdd") ? 50 : 40);
        CountableElement* counter = SpawnCounter(std::string(R"("Type": ")") + c.type + "\"");
        StepFrames(1);
        EXPECT_EQ(PlayerData::Instance().PlayerCoin(), c.shown);
        EXPECT_EQ(PlayerData::Instance().PlayerScore(), c.secondary);
        // Four digits are shortened to one decimal and a k, while 40 and the later 7 are written
        // in full.
        EXPECT_EQ(text->text(), c.shown == 1250 ? "1.2k" : "40");
        PlayerData::Instance().SetPlayerCoin(7);
        EXPECT_EQ(text->text(), "7") << "the text follows the shown stat";
        // Removed at once because the stats are shared: the next case must change them with just
        // its own counter alive.
        Engine::Object::DestroyImmediate(counter->gameObject());
    }
}

TEST_F(ElementsTest, AnAnimatedCounterPlaysItsChangeAndReportsTheTransition) {
    PlayerData::Instance().SetPlayerCoin(100);
    CountableElement* counter =
        SpawnCounter(R"("Type": "LastDisplayedCount", "UseAnimation": true, "UseSeperateAnimation": true,
            "InitializeAnimation": "CountableChange")");
    StepFrames(1);
    RunFor(0.6);
    EXPECT_EQ(transitions, 1) << "the first enable plays the initialize animation";

    // A score of 40 against 100 shown coins is a drop, so the counter has to choose
    // CountableDecreasing. IncreaseNeeded is true all the same: it tells that the two stats
    // differ, not in which direction.
    PlayerData::Instance().SetPlayerScore(40);
    EXPECT_TRUE(counter->IncreaseNeeded());
    EXPECT_EQ(controller->PlayingAnimation(), "CountableDecreasing");
    EXPECT_TRUE(controller->IsAnimating());
    RunFor(0.6);
    EXPECT_EQ(transitions, 2);
    EXPECT_EQ(PlayerData::Instance().PlayerCoin(), 100) << "the animation, not the counter, moves the stat";
}

TEST_F(ElementsTest, AColourableButtonFillsWithTheColourAndBordersWithADarkerShade) {
    Engine::GameObject* root = Spawn("Colourable", R"({"objects": [{"name": "B", "components": [
        {"type": "Image"}, {"type": "Button"},
        {"type": "CustomizableButtonElement", "fields": {"_buttonText": "Label", "_fillImage": ":Image",
          "_borderImage": "Border"}}],
        "children": [{"name": "Label", "components": [{"type": "Text"}]}, {"name": "Border", "components": [{"type": "Image"}]}]}]})");
    auto* button = root->GetComponent<CustomizableButtonElement>();
    // The alpha of 0.3 is not taken over; the button's colour comes out opaque.
    button->SetColor({0.5f, 1.0f, 0.2f, 0.3f});
    EXPECT_EQ(button->Color(), (Engine::Color{0.5f, 1.0f, 0.2f, 1.0f}));
    const Engine::Color border =
        root->transform()->Find("Border")->gameObject()->GetComponent<Engine::Image>()->color();
    // The border is the fill at 70 percent per channel: 0.5 gives 0.35, 1.0 gives 0.7 and 0.2
    // gives 0.14, while alpha stays 1.
    EXPECT_FLOAT_EQ(border.r, 0.35f);
    EXPECT_FLOAT_EQ(border.g, 0.7f);
    EXPECT_FLOAT_EQ(border.b, 0.14f);
    EXPECT_EQ(border.a, 1);
    button->SetText("CONTINUE");
    EXPECT_EQ(button->Text(), "CONTINUE");
    EXPECT_EQ(button->Button(), root->GetComponent<Engine::Button>());
}

TEST_F(ElementsTest, ButtonEventsCancelAPressThatLeavesAndStaySilentWhileTheButtonIsOff) {
    Engine::GameObject* root = Spawn("Pressable", R"({"objects": [{"name": "B", "components": [
        {"type": "Image"}, {"type": "Button"}, {"type": "ButtonEvents"}]}]})");
    auto* events = root->GetComponent<ButtonEvents>();
    std::vector<std::string> seen;
    events->PointerEnter.AddListener([&] { seen.push_back("enter"); });
    events->PointerDown.AddListener([&] { seen.push_back("down"); });
    events->Cancel.AddListener([&] { seen.push_back("cancel"); });
    events->PointerExit.AddListener([&] { seen.push_back("exit"); });
    events->PointerUp.AddListener([&] { seen.push_back("up"); });
    Engine::PointerEventData data;
    events->OnPointerEnter(data);
    events->OnPointerDown(data);
    // Leaving while pressed reports the cancel first and the exit second. The release that follows
    // is still reported, so a listener for PointerUp cannot take it as proof of a completed press.
    events->OnPointerExit(data);
    events->OnPointerUp(data);
    EXPECT_EQ(seen, (std::vector<std::string>{"enter", "down", "cancel", "exit", "up"}));

    seen.clear();
    root->GetComponent<Engine::Button>()->interactable = false;
    events->OnPointerEnter(data);
    events->OnCancel();
    // Interactable is restored before the component is disabled, so the last press meets the
    // disabled state alone and each of the two ways to switch a button off is checked separately.
    root->GetComponent<Engine::Button>()->interactable = true;
    root->GetComponent<Engine::Button>()->SetEnabled(false);
    events->OnPointerDown(data);
    EXPECT_TRUE(seen.empty());
}

TEST_F(ElementsTest, AProgressBarsWidthFollowsItsStatEveryFrame) {
    Engine::GameObject* root = Spawn("Bar", R"({"objects": [{"name": "Bar", "components": [
        {"type": "ProgressElement", "fields": {"_fillImage": "Fill", "_fillImageMinWidth": 20, "_fillImageMaxWidth": 420,
          "_statType": "TempStat", "CurrentValue_TS": {"_statKey": "DragTime"}}}],
        "children": [{"name": "Fill", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [0, 30]}},
          {"type": "Image"}]}]}]})");
    auto* fill = root->transform()->Find("Fill")->gameObject()->GetComponent<Engine::RectTransform>();
    PlayerData::Instance().SetDragTime(0.25f);
    StepFrames(1);
    // The width runs linearly from the minimum to the maximum: 20 + 0.25 * (420 - 20) = 120. The
    // height of 30 comes from the prefab and must survive the update.
    EXPECT_FLOAT_EQ(fill->sizeDelta.x, 120);
    EXPECT_FLOAT_EQ(fill->sizeDelta.y, 30);
    PlayerData::Instance().SetDragTime(1);
    StepFrames(1);
    EXPECT_FLOAT_EQ(fill->sizeDelta.x, 420);
}

TEST_F(ElementsTest, ARendererDisablerSwitchesItsConstantAndCollectedRenderersTogether) {
    // Lamp is a sibling of Group, outside the disabler's own subtree, and is reached just through
    // _constantRenderers.
    Engine::GameObject* root = Spawn("Switched", R"({"objects": [{"name": "Root", "children": [
        {"name": "Lamp", "components": [{"type": "MeshRenderer"}]},
        {"name": "Group", "components": [{"type": "MeshRenderer"},
          {"type": "RendererDisablerBehaviour", "fields": {"defaultRenderState": false, "_constantRenderers": ["Lamp"],
            "_checkOneTime": true}}],
          "children": [{"name": "Child", "components": [{"type": "MeshRenderer"}]}]}]}]})");
    auto renderer = [root](const char* path) {
        return root->transform()->Find(path)->gameObject()->GetComponent<Engine::Renderer>();
    };
    auto* disabler = root->GetComponentInChildren<RendererDisablerBehaviour>();
    // The two are the collected ones, Group's own renderer and Child's; the constant Lamp is not
    // counted here although it is switched along with them.
    EXPECT_EQ(disabler->Renderers().size(), 2u);
    EXPECT_FALSE(renderer("Lamp")->enabled()) << "enabling puts them in the default state";
    EXPECT_FALSE(renderer("Group")->enabled());
    EXPECT_FALSE(renderer("Group/Child")->enabled());
    disabler->EnableRenderers();
    EXPECT_TRUE(renderer("Lamp")->enabled());
    EXPECT_TRUE(renderer("Group/Child")->enabled());
}

TEST_F(ElementsTest, TheCameraControllerTurnsTheMainCameraAndFindsTheNextOneWhenItIsGone) {
    auto* first = Engine::GameObject::Create("Camera");
    first->SetTag("MainCamera");
    first->AddComponent<Engine::Camera>();
    // The controller is given no camera: it has to find the object by its MainCamera tag and turn
    // that object's transform.
    CameraController::Instance().RotateCamera({20, 0, 0});
    EXPECT_NEAR(first->transform()->eulerAngles().x, 20, 1e-3);
    Engine::Object::DestroyImmediate(first);
    // A destroyed camera has to read as null and not as a stale pointer, and this null must not
    // stick, since the camera created next is expected from the same call.
    EXPECT_EQ(CameraController::Instance().MainCamera(), nullptr);

    auto* second = Engine::GameObject::Create("Camera");
    second->SetTag("MainCamera");
    auto* camera = second->AddComponent<Engine::Camera>();
    EXPECT_EQ(CameraController::Instance().MainCamera(), camera);
}

} // namespace
