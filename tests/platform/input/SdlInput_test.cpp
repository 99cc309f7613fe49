/*
 * Feeds hand-built SDL events to FeedSdlEvent and checks the touches, keys and pointer position
 * that come out. The helpers at the top each fill one kind of event, Feed passes it on with a
 * fixed window size, and the following StepFrames makes its effect readable. The expected values
 * fix the change from SDL's top-left origin to a bottom-left one, the small ids given to fingers,
 * and which events are turned down.
 */
#include <SDL_events.h>

#include "InputTest.h"
#include "platform/input/SdlInputSource.h"

using namespace Engine;
using namespace InputTests;

namespace {

// Width and height differ, so a mix-up of the axes shows in the expected positions.
const glm::ivec2 kWindow{320, 480};

// SDL_Event is a union whose members all begin with the type, so setting it through button also
// sets the type a reader switches on. The braces clear the fields that are not set here.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.button.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 state, Uint32 which = 0) {
    SDL_Event e{};
    e.motion.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.state = state;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1 from the top left, not as pixels.
// The device is part of a finger's identity, so it can be chosen per call.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 7) {
    SDL_Event e{};
    e.tfinger.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.key.type = type;
    e.key.repeat = repeat;
    e.key.keysym.sym = key;
    return e;
}

class SdlInputTest : public InputTest {
protected:
    // The result tells whether the event was taken as input, not whether anything has changed yet.
    bool Feed(const SDL_Event& event) { return FeedSdlEvent(input(), event, kWindow); }
};

TEST_F(SdlInputTest, MousePositionsBecomeBottomLeftPixels) {
    struct Case {
        int x, y;
        glm::vec2 expected;
    };
    // Mouse rows count from 0 to 479, so the flip is 479 - y: row 200 becomes 279 and the top row
    // 479, not 480.
    const Case cases[] = {{0, 0, {0, 479}}, {319, 479, {319, 0}}, {100, 200, {100, 279}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Text(glm::vec2(c.x, c.y)));
        ASSERT_TRUE(Feed(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, c.x, c.y)));
        StepFrames(1);
        ASSERT_EQ(Input::touchCount(), 1);
        EXPECT_EQ(Input::GetTouch(0).position, c.expected);
        EXPECT_EQ(Input::mousePosition(), glm::vec3(c.expected, 0));
        EXPECT_TRUE(Input::GetMouseButtonDown(0));
        Feed(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, c.x, c.y));
        // One frame reports the touch as ended and the second drops it; with a single step the
        // next round would not start from an empty list.
        StepFrames(2);
    }
}

TEST_F(SdlInputTest, TheLeftButtonIsTouchZeroItsDragsMoveItAndHoveringMovesOnlyThePointer) {
    Feed(MouseMotion(40, 79, 0));
    StepFrames(1);
    EXPECT_EQ(FrameText(), "");
    EXPECT_EQ(Input::mousePosition(), glm::vec3(40, 400, 0));

    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 40, 79));
    StepFrames(1);
    Feed(MouseMotion(50, 69, SDL_BUTTON_LMASK));
    StepFrames(1);
    EXPECT_EQ(FrameText(), "held #0 Moved(50,410)");
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(10, 10));
    Feed(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 60, 59));
    StepFrames(1);
    EXPECT_EQ(FrameText(), "up #0 Ended(60,420)");
    // The button came up at a new place without a motion event. The Up sample carries that place
    // itself, and no Move is made up for it.
    EXPECT_EQ(SamplesText(input()), "Up#0(60,420)");
}

TEST_F(SdlInputTest, FingersBecomePixelsWithSmallIdsInTheOrderTheyTouched) {
    Feed(Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.75f));
    Feed(Finger(SDL_FINGERDOWN, 42, 1.0f, 0.0f));
    StepFrames(1);
    // Fractions are scaled by the full size: 0.25 × 320 is 80 and (1 - 0.75) × 480 is 120. The top
    // edge gives 480, one more than the mouse can reach.
    EXPECT_EQ(FrameText(), "down held #0 Began(80,120) #1 Began(320,480)");
    EXPECT_EQ(SamplesText(input()), "Down#0(80,120) Down#1(320,480)");

    Feed(Finger(SDL_FINGERMOTION, 42, 0.5f, 0.5f));
    Feed(Finger(SDL_FINGERUP, 9001, 0.25f, 0.75f));
    StepFrames(1);
    EXPECT_EQ(FrameText(), "up #0 Ended(80,120) #1 Moved(160,240)");
    // The same finger id on another touch device is another finger.
    Feed(Finger(SDL_FINGERDOWN, 42, 0.0f, 1.0f, 8));
    StepFrames(1);
    EXPECT_EQ(FrameText(), "#1 Stationary(160,240) #0 Began(0,0)");
}

TEST_F(SdlInputTest, AFingerAndAScriptedPressAreTwoTouchesOfOnePath) {
    script().Press(ScriptTime::NextFrame(), {1, 2});
    Feed(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
    StepFrames(1);
    // The press was scripted first, yet the fed finger gets id 0, so fed events come ahead of
    // scripted ones within a frame.
    EXPECT_EQ(FrameText(), "down held #0 Began(160,240) #1 Began(1,2)");
}

TEST_F(SdlInputTest, TheMouseSdlMakesFromTouchesAndTheTouchesItMakesFromTheMouseAreSkipped) {
    // SDL can report one touch as both finger and mouse events, and one click likewise. Taking
    // both would count a single contact twice.
    EXPECT_FALSE(Feed(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5, SDL_TOUCH_MOUSEID)));
    EXPECT_FALSE(Feed(MouseMotion(6, 6, SDL_BUTTON_LMASK, SDL_TOUCH_MOUSEID)));
    EXPECT_FALSE(Feed(Finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)));
    StepFrames(1);
    EXPECT_EQ(FrameText(), "");
    EXPECT_EQ(Input::mousePosition(), glm::vec3(0));
}

TEST_F(SdlInputTest, KeysAndTheOtherButtonsBecomeKeyCodes) {
    EXPECT_TRUE(Feed(Key(SDL_KEYDOWN, SDLK_ESCAPE)));
    EXPECT_TRUE(Feed(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5)));
    // A key without a KeyCode is turned down, just like an event that is no input at all.
    EXPECT_FALSE(Feed(Key(SDL_KEYDOWN, SDLK_q)));
    SDL_Event window{};
    window.type = SDL_WINDOWEVENT;
    EXPECT_FALSE(Feed(window));
    StepFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // Only the left button doubles as a touch; the right one is held here and the list stays
    // empty.
    EXPECT_EQ(Input::touchCount(), 0);

    // Held keys repeat in SDL; the repeats are not new presses.
    EXPECT_FALSE(Feed(Key(SDL_KEYDOWN, SDLK_ESCAPE, 1)));
    Feed(Key(SDL_KEYUP, SDLK_ESCAPE));
    StepFrames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
}

TEST_F(SdlInputTest, TheDeviceBackButtonIsEscape) {
    Feed(Key(SDL_KEYDOWN, SDLK_AC_BACK));
    StepFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
}

} // namespace
