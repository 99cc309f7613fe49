/*
 * Drives the input system from a script and checks what a game would read in each frame. The tests
 * queue presses, moves, releases and keys for a frame or a time, call StepFrames, and then compare
 * the polled state and the pointer samples with the expected text. The script is filled before the
 * frames it names are stepped, and the expected lists hold one entry per frame, starting at frame
 * 1. Several tests put two events in one frame to pin down which of them waits for the next.
 */
#include <string>
#include <vector>

#include "InputTest.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

using namespace Engine;
using namespace InputTests;

namespace {

/// What behaviours read of the input in their Update, frame by frame.
class InputRecorder : public Behaviour {
public:
    // Runs inside the frame, so the recorded text is what game code sees during Update and not
    // what is left after the step.
    void Update() override { frames.push_back(FrameText()); }
    std::vector<std::string> frames;
};

class ScriptedInputTest : public InputTest {};

TEST_F(ScriptedInputTest, APressIsDownForOneFrameHeldWhileDownAndUpForOneFrame) {
    auto* recorder = GameObject::Create("recorder")->AddComponent<InputRecorder>();
    script().Press(ScriptTime::Frame(2), {100, 200});
    // Pressed in frame 2 and released in frame 4, the touch has one frame between, frame 3, where
    // it is held and Stationary. Frame 5 shows that the ended touch is gone.
    script().Release(ScriptTime::Frame(4));
    StepFrames(5);
    EXPECT_EQ(recorder->frames,
              (std::vector<std::string>{"", "down held #0 Began(100,200)", "held #0 Stationary(100,200)",
                                        "up #0 Ended(100,200)", ""}));
    EXPECT_FALSE(script().HasPending());
}

TEST_F(ScriptedInputTest, APressAndReleaseInOneFrameAreDownInThatFrameAndUpInTheNext) {
    // Both halves of the tap are meant for frame 2, but the release is held back to frame 3.
    // Without that wait a game polling once per frame would have no frame in which the button
    // reads as held.
    script().Tap(ScriptTime::Frame(2), {5, 6});
    std::vector<std::string> frames, samples;
    for (int i = 0; i < 4; ++i) {
        StepFrames(1);
        frames.push_back(FrameText());
        samples.push_back(SamplesText(input()));
    }
    EXPECT_EQ(frames, (std::vector<std::string>{"", "down held #0 Began(5,6)", "up #0 Ended(5,6)", ""}));
    EXPECT_EQ(samples, (std::vector<std::string>{"", "Down#0(5,6)", "Up#0(5,6)", ""}));
}

TEST_F(ScriptedInputTest, EventsAtTimesArriveInTheFirstFrameThatReachesThem) {
    struct Case {
        double seconds;
        int frame;
    };
    // 0.02 s frames: frame n runs at n × 0.02 s; five of them add up to a hair under 0.1.
    const std::vector<Case> cases{{0.0, 1}, {0.05, 3}, {0.1, 5}, {0.21, 11}};
    for (const Case& c : cases) {
        // Each key goes down and up at the same time, so it is free again before the next case
        // presses it. For 0.05 s, frame 2 stands at 0.04 and falls short, and frame 3 at 0.06 is
        // the first to reach it. The 0.1 case needs some tolerance in the comparison, or it would
        // slip to frame 6.
        script().PressKey(ScriptTime::Seconds(c.seconds), KeyCode::Return);
        script().ReleaseKey(ScriptTime::Seconds(c.seconds), KeyCode::Return);
    }
    std::vector<int> pressedAt;
    for (int frame = 1; frame <= 12; ++frame) {
        StepFrames(1);
        if (Input::GetKeyDown(KeyCode::Return)) pressedAt.push_back(Time::frameCount);
    }
    std::vector<int> expected;
    for (const Case& c : cases)
        expected.push_back(c.frame);
    EXPECT_EQ(pressedAt, expected);
}

TEST_F(ScriptedInputTest, MovesReportTheirDeltaSinceTheLastFrameAndTheTouchIsStationaryAfter) {
    script().Press(ScriptTime::Frame(1), {10, 10});
    script().Move(ScriptTime::Frame(1), {12, 12}); // waits: the touch began in this frame
    script().Move(ScriptTime::Frame(2), {20, 40});
    StepFrames(1);
    EXPECT_EQ(FrameText(), "down held #0 Began(10,10)");
    EXPECT_EQ(SamplesText(input()), "Down#0(10,10)");

    StepFrames(1);
    const Touch touch = Input::GetTouch(0);
    EXPECT_EQ(touch.phase, TouchPhase::Moved);
    EXPECT_EQ(touch.position, glm::vec2(20, 40));
    // The delta covers the whole frame: (20,40) less (10,10) is (10,30). Measured from the waiting
    // move to (12,12) it would be (8,28). The samples below keep both moves, so the path within a
    // frame is not lost.
    EXPECT_EQ(touch.deltaPosition, glm::vec2(10, 30));
    EXPECT_EQ(Input::mousePosition(), glm::vec3(20, 40, 0));
    EXPECT_EQ(SamplesText(input()), "Move#0(12,12) Move#0(20,40)");

    StepFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(0, 0));
    EXPECT_EQ(SamplesText(input()), "");
}

TEST_F(ScriptedInputTest, ACanceledTouchEndsCanceledAndTheUiSeesItLift) {
    script().Press(ScriptTime::Frame(1), {30, 40});
    script().Cancel(ScriptTime::Frame(2));
    StepFrames(2);
    EXPECT_EQ(FrameText(), "up #0 Canceled(30,40)");
    // Pointer samples have no canceled form here, so a reader of samples sees a plain Up at the
    // last position, and only the touch phase tells the two apart.
    EXPECT_EQ(SamplesText(input()), "Up#0(30,40)");
    StepFrames(1);
    // An ended or canceled touch stays listed for the frame that reports it and is dropped in the
    // next.
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(ScriptedInputTest, TheBackButtonIsEscapeAndIsDownForExactlyOneFrame) {
    script().PressKey(ScriptTime::Frame(2), KeyCode::Escape);
    script().ReleaseKey(ScriptTime::Frame(2), KeyCode::Escape);
    std::vector<std::string> frames;
    for (int i = 0; i < 4; ++i) {
        StepFrames(1);
        std::string text;
        if (Input::GetKeyDown(KeyCode::Escape)) text += "down ";
        if (Input::GetKey(KeyCode::Escape)) text += "held ";
        if (Input::GetKeyUp(KeyCode::Escape)) text += "up ";
        frames.push_back(text);
    }
    EXPECT_EQ(frames, (std::vector<std::string>{"", "down held ", "up ", ""}));
}

TEST_F(ScriptedInputTest, FingersTakeTheLowestFreeIdAndOnlyTheFirstDrivesThePrimaryPointer) {
    script().Press(ScriptTime::Frame(1), {10, 10}, 0);
    script().Press(ScriptTime::Frame(2), {50, 50}, 1);
    script().Move(ScriptTime::Frame(3), {60, 60}, 1);
    script().Release(ScriptTime::Frame(3), 0);
    script().Press(ScriptTime::Frame(4), {90, 90}, 2);
    StepFrames(2);
    EXPECT_EQ(FrameText(), "held #0 Stationary(10,10) #1 Began(50,50)");
    StepFrames(1);
    EXPECT_EQ(FrameText(), "up #0 Ended(10,10) #1 Moved(60,60)");
    EXPECT_EQ(Input::mousePosition(), glm::vec3(10, 10, 0));
    // The second finger does not take over the pointer; a new finger gets the free id 0.
    StepFrames(1);
    // Touches are listed in the order they began, not by id, so #1 stands before #0. The new
    // finger has id 0, yet no "down" or "held" appears, because the finger at (60,60) was still on
    // the screen when it landed. An id of 0 is therefore no proof that a touch drives the primary
    // button.
    EXPECT_EQ(FrameText(), "#1 Stationary(60,60) #0 Began(90,90)");
    EXPECT_EQ(Input::mousePosition(), glm::vec3(10, 10, 0));
    EXPECT_EQ(SamplesText(input()), "Down#0(90,90)");
}

TEST_F(ScriptedInputTest, WithMultiTouchOffASecondFingerIsIgnoredUntilItLifts) {
    Input::multiTouchEnabled = false;
    script().Press(ScriptTime::Frame(1), {10, 10}, 0);
    script().Press(ScriptTime::Frame(2), {50, 50}, 1);
    script().Release(ScriptTime::Frame(3), 0);
    script().Move(ScriptTime::Frame(4), {55, 55}, 1);
    // The ignored finger stays ignored after the first one lifts: its move in frame 4 and its
    // release in frame 5 leave no trace. Only the fresh press in frame 6 starts a touch.
    script().Release(ScriptTime::Frame(5), 1);
    script().Press(ScriptTime::Frame(6), {70, 70}, 2);
    std::vector<std::string> frames, samples;
    for (int i = 0; i < 6; ++i) {
        StepFrames(1);
        frames.push_back(FrameText());
        samples.push_back(SamplesText(input()));
    }
    EXPECT_EQ(frames, (std::vector<std::string>{"down held #0 Began(10,10)", "held #0 Stationary(10,10)",
                                                "up #0 Ended(10,10)", "", "", "down held #0 Began(70,70)"}));
    EXPECT_EQ(samples,
              (std::vector<std::string>{"Down#0(10,10)", "", "Up#0(10,10)", "", "", "Down#0(70,70)"}));
}

TEST_F(ScriptedInputTest, ANewPrimaryFingerInTheFrameTheLastOneLiftedWaitsAFrame) {
    script().Press(ScriptTime::Frame(1), {10, 10}, 0);
    script().Release(ScriptTime::Frame(2), 0);
    script().Press(ScriptTime::Frame(2), {20, 20}, 1);
    StepFrames(2);
    // The second press was due in this frame too. Letting it in would make button 0 read up and
    // down at once, so it begins in frame 3.
    EXPECT_EQ(FrameText(), "up #0 Ended(10,10)");
    StepFrames(1);
    EXPECT_EQ(FrameText(), "down held #0 Began(20,20)");
}

TEST(InputWithoutEngine, QueriesReadNothingAndAMissingTouchIsLogged) {
    TestSupport::ConsoleCapture console;
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_EQ(Input::mousePosition(), glm::vec3(0));
    // The query hands back a touch even when there is none, and its id of 0 looks like a real one,
    // so callers have to check touchCount first.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(console.On(LogChannel::Error),
              (std::vector<std::string>{"Input.GetTouch: there is no touch 0 (0 touches)."}));
}

} // namespace
