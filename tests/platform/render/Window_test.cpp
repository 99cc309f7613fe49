/*
 * Drives the window through SDL's event queue and the Screen settings and checks what reaches the
 * game. Pushed events wait in the queue until StepFrames() runs a frame; window events then become
 * calls on behaviours or a quit request, and other events go to the listener. The resolution test
 * reads the screen back to learn the size really drawn.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "DrawingTest.h"
#include "platform/core/Application.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/render/Graphics.h"
#include "platform/window/Screen.h"
#include "platform/window/Window.h"

using namespace Engine;

namespace RenderTests {
namespace {

class PauseRecorder final : public Behaviour {
public:
    std::vector<std::string> log;
    void OnApplicationPause(bool paused) override { log.push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { log.push_back(focused ? "focus" : "blur"); }
};

// The event starts zeroed, so it names no particular window. It only queues the event; nothing
// reacts before the next frame.
void PushWindowEvent(Uint8 kind) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = kind;
    SDL_PushEvent(&event);
}

class WindowTest : public DrawingTest {};

TEST_F(WindowTest, WindowEventsReachTheBehavioursAndOtherEventsTheListener) {
    auto* recorder = GameObject::Create("Recorder")->AddComponent<PauseRecorder>();
    std::vector<Uint32> heard;
    // The listener holds a reference to a local vector, so it is taken off again below, before the
    // vector goes out of scope.
    Window::SetEventListener([&heard](const SDL_Event& event) { heard.push_back(event.type); });
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED); // not minimised any more: no second resume
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    SDL_PushEvent(&key);
    StepFrames(1);
    Window::SetEventListener({});
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"pause", "resume", "blur", "focus"}));
    // Counted rather than compared as a whole list, because SDL may queue events of its own
    // besides the pushed ones.
    EXPECT_EQ(std::count(heard.begin(), heard.end(), static_cast<Uint32>(SDL_KEYDOWN)), 1);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), static_cast<Uint32>(SDL_WINDOWEVENT)), 0);

    // The earlier events, losing focus and being minimised among them, must not have asked to
    // quit; only the close event does.
    EXPECT_FALSE(Application::quitRequested());
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    StepFrames(1);
    EXPECT_TRUE(Application::quitRequested());
}

TEST_F(WindowTest, ANewResolutionResizesWhatIsDrawn) {
    Screen::SetResolution(200, 100);
    StepFrames(1);
    ASSERT_TRUE(Graphics::Get()->backend().ReadPixels(nullptr, pixels, width, height));
    EXPECT_EQ(width, 200);
    EXPECT_EQ(height, 100);
    // Full screen on a phone is the window here: drawn at the size asked, not the monitor's.
    Screen::SetResolution(360, 640, true);
    StepFrames(1);
    ASSERT_TRUE(Graphics::Get()->backend().ReadPixels(nullptr, pixels, width, height));
    EXPECT_EQ(width, 360);
    EXPECT_EQ(height, 640);
    // A zero side is refused at once, with no frame needed, and the width of 360 from the last
    // valid call stays.
    Screen::SetResolution(0, 100);
    EXPECT_EQ(Screen::width(), 360);
    EXPECT_TRUE(console.Contains("0 x 100 is not a screen size"));
}

} // namespace
} // namespace RenderTests
