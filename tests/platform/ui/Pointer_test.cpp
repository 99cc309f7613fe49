/*
 * Checks how pointer input finds its target and which events that target receives. Recorder
 * components append their events to one shared log, so a test can compare the order of events
 * across several objects. Input enters at two levels: Send gives a single phase straight to the
 * current event system, while the scripted tap goes through the input system and needs frames to
 * arrive. Positions sent are screen pixels, with the canvas centre at (360, 640), while elements
 * are placed and sized in canvas units, each two thirds of a pixel.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UITest.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"

using namespace Engine;

namespace UITests {
namespace {

/// Writes down every pointer event it gets, as "name:event".
class Recorder final : public Behaviour,
                       public IPointerEnterHandler,
                       public IPointerExitHandler,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IPointerClickHandler,
                       public IBeginDragHandler,
                       public IDragHandler,
                       public IEndDragHandler {
public:
    // Must be set before the first event arrives, because Note uses it without a check. Target
    // sets it as soon as the component is added.
    std::vector<std::string>* log = nullptr;
    void Note(const char* what) { log->push_back(gameObject()->name() + ":" + what); }
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnBeginDrag(PointerEventData&) override { Note("begin drag"); }
    void OnDrag(PointerEventData&) override { Note("drag"); }
    void OnEndDrag(PointerEventData&) override { Note("end drag"); }
};

class PointerTest : public UITest {
protected:
    /// An image with a recorder, centred at this offset on the canvas (screen = canvas * 2/3).
    Image* Target(GameObject* parent, const char* name, glm::vec2 centre, glm::vec2 size) {
        auto* image = AddElement<Image>(parent, name, centre, size);
        image->gameObject()->AddComponent<Recorder>()->log = &log;
        return image;
    }
    // Handled within the call, so the log can be checked without stepping a frame.
    void Send(int id, PointerPhase phase, glm::vec2 at) {
        EventSystem::current()->ProcessPointer({id, phase, at});
    }
    std::vector<std::string> log;
};

TEST_F(PointerTest, AClickReachesTheTopMostTargetAndNotWhatItCovers) {
    GameObject* canvas = MakeCanvas()->gameObject();
    Target(canvas, "Back", {0, 0}, {600, 600});
    Target(canvas, "Front", {0, 0}, {300, 300}); // a later sibling: drawn over Back
    // The centre lies inside both images, and Back must not hear of the click at all.
    Click({360, 640});
    EXPECT_EQ(log, (std::vector<std::string>{"Front:enter", "Front:down", "Front:up", "Front:click",
                                             "Front:exit"}));

    log.clear();
    // 150 px to the right is 225 canvas units: beyond Front's half width of 150 but within Back's
    // 300.
    Click({360 + 150, 640}); // outside Front, inside Back
    // A plain click logs enter, down, up and then click, so the click is at index 3.
    EXPECT_EQ(log.at(3), "Back:click");
}

TEST_F(PointerTest, ANonTargetLetsThePointerThroughAndAHigherCanvasBlocks) {
    GameObject* canvas = MakeCanvas()->gameObject();
    Target(canvas, "Back", {0, 0}, {600, 600});
    Image* glass = Target(canvas, "Glass", {0, 0}, {600, 600});
    // Glass still covers Back, but an image that is not a raycast target is passed over when the
    // pointer looks for a hit.
    glass->SetRaycastTarget(false);
    Click({360, 640});
    EXPECT_EQ(log.at(3), "Back:click");

    log.clear();
    // The argument is the sorting order, which decides between canvases before the order of
    // siblings matters.
    GameObject* overlay = MakeCanvas(10)->gameObject(); // created first or not, it sorts on top
    Target(overlay, "Overlay", {0, 0}, {1080, 1920});
    Click({360, 640});
    EXPECT_EQ(log.at(3), "Overlay:click");
    EXPECT_EQ(std::count(log.begin(), log.end(), "Back:click"), 0);

    log.clear();
    // With the group on the overlay's canvas no longer blocking, the pointer falls through to the
    // lower canvas, where Glass is still ignored and Back is hit.
    overlay->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Click({360, 640});
    EXPECT_EQ(log.at(3), "Back:click");

    log.clear();
    GameObject* panel = Target(overlay, "Panel", {0, 0}, {600, 600})->gameObject();
    // A nested group cannot turn blocking back on for itself; the parent's setting still holds.
    panel->AddComponent<CanvasGroup>(); // blocks, but inside a group that does not
    Click({360, 640});
    EXPECT_EQ(log.at(3), "Back:click");
}

TEST_F(PointerTest, ClickNeedsTheUpOverTheSameObjectAndADragFollowsTheThreshold) {
    GameObject* canvas = MakeCanvas()->gameObject();
    Target(canvas, "Left", {-200, 0}, {300, 300});
    Target(canvas, "Right", {200, 0}, {300, 300});
    // Left's centre is 360 - 200 * 2 / 3, about 227 px, and Right's is about 493 px. Each reaches
    // 100 px to either side, so the two do not overlap.
    Send(-1, PointerPhase::Down, {227, 640});
    Send(-1, PointerPhase::Move, {232, 640}); // under the threshold
    Send(-1, PointerPhase::Move, {493, 640}); // over Right: hover moves, then the drag begins
    Send(-1, PointerPhase::Up, {493, 640});   // no click: the pointer went up over another object
    // Drag events stay with Left, where the press began, even though the pointer is over Right.
    // Hover is tracked separately and moves to Right, and the release reaches Left as an up before
    // the drag ends.
    EXPECT_EQ(log, (std::vector<std::string>{"Left:enter", "Left:down", "Left:exit", "Right:enter",
                                             "Left:begin drag", "Left:drag", "Left:drag", "Left:up",
                                             "Left:end drag"}));
}

TEST_F(PointerTest, AButtonClicksOnlyWhileInteractable) {
    GameObject* canvas = MakeCanvas()->gameObject();
    auto* image = AddElement<Image>(canvas, "Play", {0, 0}, {400, 200});
    auto* button = image->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&clicks] { ++clicks; });

    Send(0, PointerPhase::Down, {360, 640});
    EXPECT_TRUE(button->isPressed());
    // Tint follows a press and a release at once, without waiting for a frame.
    EXPECT_EQ(image->tint, button->pressedColor);
    Send(0, PointerPhase::Up, {360, 640});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image->tint, button->normalColor);

    button->interactable = false;
    Click({360, 640});
    EXPECT_EQ(clicks, 1);
    // The disabled tint is checked after a frame, unlike the pressed and normal tints above.
    StepFrames(1);
    EXPECT_EQ(image->tint, button->disabledColor);

    button->interactable = true;
    // The button's own flag is on again, but a group on an ancestor that is not interactable must
    // still stop the click.
    canvas->AddComponent<CanvasGroup>()->interactable = false;
    Click({360, 640});
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, AClickOnAChildReachesTheButtonAboveIt) {
    GameObject* canvas = MakeCanvas()->gameObject();
    auto* image = AddElement<Image>(canvas, "Play", {0, 0}, {400, 200});
    auto* button = image->gameObject()->AddComponent<Button>();
    AddElement<Image>(image->gameObject(), "Icon", {0, 0}, {100, 100});
    int clicks = 0;
    button->onClick.AddListener([&clicks] { ++clicks; });
    // The icon is hit, but it has no click handler, so the click is passed up to the nearest
    // ancestor that has one.
    Click({360, 640});
    EXPECT_EQ(clicks, 1);
    // The raycast still reports the icon itself; finding the handler is a separate step.
    EXPECT_EQ(EventSystem::current()->Raycast({360, 640})->gameObject()->name(), "Icon");
}

TEST_F(PointerTest, AScriptedTapReachesAButtonThroughTheFrame) {
    GameObject* canvas = MakeCanvas()->gameObject();
    auto* button =
        AddElement<Image>(canvas, "Play", {0, 0}, {400, 200})->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&clicks] { ++clicks; });

    InputSystem::Instance()->script().Tap(ScriptTime::NextFrame(), {360, 640});
    // The tap is due on the next frame, and three frames leave room for both its press and its
    // release.
    StepFrames(3);
    EXPECT_EQ(clicks, 1);
    // The button covers about 227 to 493 px across and 573 to 707 px up, so this point is well
    // outside it.
    InputSystem::Instance()->script().Tap(ScriptTime::NextFrame(), {20, 20});
    StepFrames(3);
    EXPECT_EQ(clicks, 1) << "a tap beside the button";
}

} // namespace

} // namespace UITests
