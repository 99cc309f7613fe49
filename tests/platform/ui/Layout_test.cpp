/*
 * Checks where layout groups put their children and when layout runs. Panel builds a canvas, a
 * panel and three children, then adds the group under test; Placed turns a child's anchored
 * position back into a rectangle in panel space, with the origin at the panel's centre and y
 * pointing up. Tests set the group's fields first and then trigger layout, either by a forced
 * rebuild or by stepping a frame, since the expected rectangles hold only after that.
 */
#include <gtest/gtest.h>

#include "UITest.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"

using namespace Engine;

namespace UITests {
namespace {

class LayoutTest : public UITest {
protected:
    /// A 600 x 400 panel (400 x 266.7 px, centred) with three children of the given sizes.
    template <class Group> Group* Panel(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
        GameObject* canvas = MakeCanvas(0)->gameObject();
        GameObject* panel = AddElement<Image>(canvas, "Panel", {0, 0}, {600, 400})->gameObject();
        // Children are appended in sibling order, so the index passed to Placed is the order of
        // the arguments. A second call to Panel in one test would leave indexes 0 to 2 on the
        // first panel.
        for (glm::vec2 size : {a, b, c})
            children.push_back(AddElement<Image>(panel, "Child", {0, 0}, size)->rectTransform());
        return panel->AddComponent<Group>();
    }
    /// A child's rectangle in the panel's space.
    Rect Placed(int i) const {
        const RectTransform* child = children[static_cast<std::size_t>(i)];
        const Rect r = child->rect();
        const glm::vec2 parentMin(-300, -200);
        const glm::vec2 anchor(parentMin.x, parentMin.y + 400); // anchored top-left by the group
        // The anchor is the panel's top-left corner, (-300, 200). Adding anchoredPosition gives
        // the child's pivot, and r.min leads from the pivot to the child's lower-left corner.
        return {anchor + child->anchoredPosition + r.min, r.size};
    }
    std::vector<RectTransform*> children;
};

TEST_F(LayoutTest, AVerticalGroupStacksChildrenFromTheTopAfterAForcedRebuild) {
    auto* group = Panel<VerticalLayoutGroup>({100, 50}, {200, 60}, {300, 70});
    // Padding is given as left, right, top, bottom, so the top inset here is 20.
    group->padding = {10, 10, 20, 0};
    group->spacing = 5;
    group->childAlignment = TextAnchor::UpperCenter;
    LayoutRebuilder::ForceRebuildLayoutImmediate(*group->GetComponent<RectTransform>());
    // Heights run down from 200: the children's tops come out at 180, 125 and 60.
    EXPECT_FLOAT_EQ(Placed(0).max().y, 200 - 20);
    EXPECT_FLOAT_EQ(Placed(1).max().y, 200 - 20 - 50 - 5);
    EXPECT_FLOAT_EQ(Placed(2).max().y, 200 - 20 - 50 - 5 - 60 - 5);
    EXPECT_FLOAT_EQ(Placed(1).center().x, 0); // centred in the padded width
    EXPECT_FLOAT_EQ(Placed(2).size.x, 300);   // sizes kept
}

TEST_F(LayoutTest, AHorizontalGroupThatControlsSizesSharesTheWidth) {
    auto* group = Panel<HorizontalLayoutGroup>({10, 10}, {10, 10}, {10, 10});
    group->padding = {20, 20, 10, 10};
    group->spacing = 20;
    group->childControlWidth = group->childControlHeight = true;
    group->childForceExpandWidth = group->childForceExpandHeight = true;
    LayoutRebuilder::ForceRebuildLayoutImmediate(*group->GetComponent<RectTransform>());
    for (int i = 0; i < 3; ++i) {
        // From 600, padding takes 40 and the two gaps between three children take another 40. That
        // leaves 520, or about 173.3 each.
        EXPECT_FLOAT_EQ(Placed(i).size.x, (600 - 40 - 40) / 3.0f) << i;
        // The height is not shared, so each child fills 400 less 20 of padding.
        EXPECT_FLOAT_EQ(Placed(i).size.y, 380) << i;
        // The left edges land at -280, about -86.7 and about 106.7.
        EXPECT_FLOAT_EQ(Placed(i).min.x, -300 + 20 + i * ((520 / 3.0f) + 20)) << i;
    }
}

TEST_F(LayoutTest, GroupsAlsoLayOutEveryDrawnFrameAndSkipInactiveChildren) {
    auto* group = Panel<HorizontalLayoutGroup>({100, 100}, {100, 100}, {100, 100});
    // An inactive child must take no space: the two others form a row 200 wide, centred from -100
    // to 100. With its space kept, the row would begin at -150.
    children[1]->gameObject()->SetActive(false);
    group->childAlignment = TextAnchor::MiddleCenter;
    // No forced rebuild here; the frame itself has to run the layout.
    StepFrames(1);
    EXPECT_FLOAT_EQ(Placed(0).min.x, -100);
    EXPECT_FLOAT_EQ(Placed(2).min.x, 0);
    EXPECT_FLOAT_EQ(Placed(2).center().y, 0);
}

TEST_F(LayoutTest, AHeadlessFrameLaysOutOuterGroupsFirstAndNoneUnderAFadedOutGroup) {
    // The outer group sets the inner panel's width; the inner group then shares that width.
    auto* outer = Panel<HorizontalLayoutGroup>({10, 100}, {10, 100}, {10, 100});
    outer->childControlWidth = outer->childForceExpandWidth = true;
    // The first child of the outer group is itself made into a group, so its width is both a
    // result of one layout and the input of another.
    GameObject* inner = children[0]->gameObject();
    RectTransform* leaf = AddElement<Image>(inner, "Leaf", {0, 0}, {1, 10})->rectTransform();
    auto* innerGroup = inner->AddComponent<VerticalLayoutGroup>();
    innerGroup->childControlWidth = innerGroup->childForceExpandWidth = true;
    StepFrames(1);
    EXPECT_FLOAT_EQ(children[0]->rect().size.x, 200);
    // Laid out in the opposite order, the leaf would have been fitted to the inner panel's old
    // width of 10.
    EXPECT_FLOAT_EQ(leaf->rect().size.x, 200) << "laid out after its parent, in the same frame";

    outer->gameObject()->AddComponent<CanvasGroup>()->alpha = 0;
    // A layout pass would now give (600 - 60) / 3 = 180, so a width still at 200 proves that no
    // pass took place.
    outer->spacing = 30;
    StepFrames(1);
    EXPECT_FLOAT_EQ(children[0]->rect().size.x, 200) << "a faded-out group is not laid out";
}

} // namespace
} // namespace UITests
