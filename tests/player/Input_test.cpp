/*
 * Drives the input controller with a scripted finger and records what its scene-wired events
 * deliver. Each test loads a scene with a camera, a full-screen surface and a recorder, opens a
 * panel to switch the surface on, then schedules presses, moves and releases for coming frames and
 * steps through them. The recorder's lists show on which frames aims, drags and lifts arrived.
 * Scheduling alone does nothing: an event takes effect when its frame is stepped.
 */
#include <vector>

#include "PlayerTest.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/reflection/Reflect.h"
#include "player/InputController.h"

namespace PlayerTests {

/// Records what the input controller's scene-wired events deliver.
class InputRecorder : public Engine::Behaviour {
public:
    std::vector<glm::vec3> aims;
    std::vector<glm::vec3> drags;
    int ups = 0;
    void OnAim(const glm::vec3& point) { aims.push_back(point); }
    void OnDrag(const glm::vec3& drag) { drags.push_back(drag); }
    void OnUp() { ++ups; }
    // Nothing to read from a scene file, but the reflection code still needs the member to exist.
    template <class V> void Fields(V&) {}
};

} // namespace PlayerTests

// Registration makes the type and its methods known by name, which is how the scene below refers
// to them. A method left out here could not be wired to an event.
TOV_COMPONENT(PlayerTests::InputRecorder);
TOV_METHOD(PlayerTests::InputRecorder, OnAim);
TOV_METHOD(PlayerTests::InputRecorder, OnDrag);
TOV_METHOD(PlayerTests::InputRecorder, OnUp);

namespace PlayerTests {
namespace {

using Game::Scripts::InputController;

class InputTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // The surface stretches over the whole canvas and its image has alpha 0, so it takes the
        // pointer anywhere on the screen without being seen. The three event lists point at the
        // recorder's methods by name.
        Write("scenes/Input.scene", R"({"objects": [
          {"name": "Cam", "tag": "MainCamera", "position": [0, 7, -10], "rotation": [20, 0, 0], "components": [{"type": "Camera"}]},
          {"name": "Recorder", "components": [{"type": "InputRecorder"}]},
          {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [{"name": "Surface", "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
            {"type": "Image", "fields": {"color": [1, 1, 1, 0]}},
            {"type": "InputController", "fields": {"_mainCamera": "Cam:Camera",
              "_inputEvent": [{"target": "Recorder", "method": "OnAim"}],
              "_swipeEvent": [{"target": "Recorder", "method": "OnDrag"}],
              "_pointerUp": [{"target": "Recorder", "method": "OnUp"}]}}]}]}]})");
        ASSERT_NE(Engine::SceneManager::LoadScene("Input"), nullptr);
        recorder = Engine::GameObject::Find("Recorder")->GetComponent<InputRecorder>();
        // The argument includes inactive objects. It is needed because the surface is already
        // switched off when the scene has loaded.
        input = Engine::Scene::FindObjectOfType<InputController>(true);
        camera = Engine::GameObject::Find("Cam")->GetComponent<Engine::Camera>();
    }
    /// Where the controller aims for a finger at this viewport point with this lift.
    glm::vec3 Expected(float x, float y, float lift) const {
        const Engine::Ray ray = camera->ScreenPointToRay(glm::vec3(At(x, y), 0.0f));
        // The aim lies 25 units along the camera's ray through the finger and is then raised in
        // world space, so the lift does not depend on the camera's tilt.
        return ray.GetPoint(25.0f) + glm::vec3(0, lift, 0);
    }

    InputRecorder* recorder = nullptr;
    InputController* input = nullptr;
    Engine::Camera* camera = nullptr;
};

TEST_F(InputTest, NothingReachesTheGameUntilTheBlurIsReadyAndTheMainMenuTurnsItOff) {
    EXPECT_FALSE(input->gameObject()->activeSelf()) << "off from creation";
    finger().Press(Engine::ScriptTime::NextFrame(), At(0.5f, 0.5f));
    StepFrames(3);
    EXPECT_TRUE(recorder->aims.empty());
    // The finger is lifted first, so that no press is still held when the panel switches the
    // surface on.
    finger().Release(Engine::ScriptTime::NextFrame());
    StepFrames(1);

    OpenPanel("MainMenuPanel");
    EXPECT_TRUE(input->gameObject()->activeSelf());
    // Raises only the first of the three events OpenPanel sends. The opening alone has to switch
    // input off, before any blur is ready.
    Game::Scripts::PresentationEvents::PanelOpening.Raise("MainMenuPanel");
    EXPECT_FALSE(input->gameObject()->activeSelf());
}

TEST_F(InputTest, AHeldFingerAimsEveryFrameWithItsLiftAndDragsOnlyBeyondTheThreshold) {
    OpenPanel("GameHudPanel");
    struct Case {
        float y;
        float lift;
    };
    // Below a quarter of the screen's height the aim is lifted less; at exactly a quarter it is not.
    for (const Case& c : {Case{0.5f, 7.0f}, Case{0.2f, 5.0f}, Case{0.25f, 7.0f}}) {
        SCOPED_TRACE(c.y);
        recorder->aims.clear();
        recorder->drags.clear();
        finger().Press(Engine::ScriptTime::NextFrame(), At(0.5f, c.y));
        StepFrames(4);
        // The press lands on the first of the four stepped frames and already aims there, so there
        // are four aims and not three.
        ASSERT_EQ(recorder->aims.size(), 4u);
        for (const glm::vec3& aim : recorder->aims) {
            const glm::vec3 expected = Expected(0.5f, c.y, c.lift);
            EXPECT_NEAR(glm::distance(aim, expected), 0.0f, 1e-3f);
        }
        EXPECT_TRUE(recorder->drags.empty()) << "a still finger does not drag";
        finger().Release(Engine::ScriptTime::NextFrame());
        StepFrames(1);
    }

    recorder->drags.clear();
    finger().Press(Engine::ScriptTime::NextFrame(), At(0.5f, 0.5f));
    StepFrames(1);
    // The finger went down at 0.5, so this is a move of 0.015 of the screen's height. Drags are
    // measured in such fractions, not in pixels.
    finger().Move(Engine::ScriptTime::NextFrame(), At(0.5f, 0.515f));
    StepFrames(2);
    EXPECT_TRUE(recorder->drags.empty()) << "0.015 is within the threshold";
    finger().Move(Engine::ScriptTime::NextFrame(), At(0.5f, 0.53f));
    StepFrames(3);
    ASSERT_EQ(recorder->drags.size(), 3u) << "every frame while beyond it";
    // The last move was only 0.015, from 0.515 to 0.53, and the finger has been still since. A
    // drag of 0.03 therefore shows that the start of the press is the reference, not the previous
    // frame.
    EXPECT_NEAR(recorder->drags.back().y, 0.03f, 1e-4f) << "measured from where the finger went down";
    finger().Move(Engine::ScriptTime::NextFrame(), At(0.5f, 0.51f));
    StepFrames(2);
    EXPECT_EQ(recorder->drags.size(), 3u) << "back within the threshold";
}

TEST_F(InputTest, DragTimeSumsThePressesAndTheMainMenuClearsIt) {
    OpenPanel("GameHudPanel");
    for (int press = 0; press < 2; ++press) {
        finger().Press(Engine::ScriptTime::NextFrame(), At(0.5f, 0.5f));
        StepFrames(1);
        // The press landed on the current frame, so it lasts 25 frames, which count as 0.5
        // seconds. The 26 steps below run one frame past the release, and two presses add up to 1
        // second.
        finger().Release(Engine::ScriptTime::Frame(Engine::Time::frameCount + 25));
        StepFrames(26);
    }
    EXPECT_EQ(recorder->ups, 2);
    EXPECT_NEAR(Data().DragTime(), 2 * 0.5f, 1e-4f);
    OpenPanel("MainMenuPanel");
    EXPECT_EQ(Data().DragTime(), 0.0f);
}

TEST_F(InputTest, AContinuePanelMidPressStopsTheAimAndTheHudBringsInputBackOnTheNextPress) {
    OpenPanel("GameHudPanel");
    finger().Press(Engine::ScriptTime::NextFrame(), At(0.5f, 0.5f));
    StepFrames(3);
    OpenPanel("ContinuePanel");
    // Counted after the panel has opened, so the aims from before it do not matter and any later
    // one shows up as a difference.
    const std::size_t aims = recorder->aims.size();
    StepFrames(3);
    EXPECT_EQ(recorder->aims.size(), aims);
    finger().Release(Engine::ScriptTime::NextFrame());
    StepFrames(1);
    EXPECT_EQ(recorder->ups, 0) << "the lift went to a disabled surface";

    OpenPanel("GameHudPanel");
    // No finger is down at this point. Switching the surface back on must not resume the press
    // that was cut off by the panel.
    StepFrames(2);
    EXPECT_EQ(recorder->aims.size(), aims);
    finger().Press(Engine::ScriptTime::NextFrame(), At(0.5f, 0.5f));
    StepFrames(2);
    EXPECT_EQ(recorder->aims.size(), aims + 2);
}

TEST_F(InputTest, APointerOffTheSurfaceAndASecondFingerAreIgnored) {
    // With multi-touch off, the finger with id 1 below must neither aim nor end the first finger's
    // press.
    Engine::Input::multiTouchEnabled = false;
    OpenPanel("GameHudPanel");
    finger().Press(Engine::ScriptTime::NextFrame(), At(-0.2f, 1.3f));
    StepFrames(3);
    EXPECT_TRUE(recorder->aims.empty()) << "outside the screen: not on the surface";
    finger().Release(Engine::ScriptTime::NextFrame());
    StepFrames(1);

    finger().Press(Engine::ScriptTime::NextFrame(), At(0.5f, 0.5f), 0);
    // The second finger goes down and up again within the six stepped frames, while the first is
    // held throughout. Six aims at the first finger's point show that neither event interrupted
    // it.
    finger().Press(Engine::ScriptTime::Frame(Engine::Time::frameCount + 2), At(0.9f, 0.9f), 1);
    finger().Release(Engine::ScriptTime::Frame(Engine::Time::frameCount + 4), 1);
    StepFrames(6);
    ASSERT_EQ(recorder->aims.size(), 6u);
    for (const glm::vec3& aim : recorder->aims)
        EXPECT_NEAR(glm::distance(aim, Expected(0.5f, 0.5f, 7.0f)), 0.0f, 1e-3f) << "the first finger aims";
    // Covers both halves of the test: the release off the surface and the second finger's release
    // each go unreported.
    EXPECT_EQ(recorder->ups, 0);
}

} // namespace
} // namespace PlayerTests
