// The window's input as the game sees it: SDL's events go down the window's path (FeedSdlEvent into
// the input system) and must reach the game as a finger and a back button.
#include <SDL_events.h>

#include <gtest/gtest.h>

#include "app/EscapeButton.h"
#include "app/HeadlessGame.h"
#include "navigation/ContentTypes.h"
#include "navigation/PanelManager.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/input/SdlInputSource.h"
#include "platform/window/Screen.h"
#include "support/EngineTest.h"
#include "support/NavigationDemo.h"

namespace {

using Tovane::Navigation::ContentTypes;
using Tovane::Navigation::PanelTransitionType;

// The screen size goes along with each event, so window coordinates can be related to the screen.
void Feed(const SDL_Event& event) {
    Engine::FeedSdlEvent(*Engine::InputSystem::Instance(), event,
                         {Engine::Screen::width(), Engine::Screen::height()});
}

// SDL_Event is a union whose members all begin with the type, so setting it through key also sets
// event.type. Clearing the event first leaves no stray values in the other fields.
SDL_Event Key(Uint32 type, SDL_Keycode key) {
    SDL_Event event{};
    event.key.type = type;
    event.key.keysym.sym = key;
    return event;
}

SDL_Event MouseButton(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.button.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// Motion events name no single button; the state mask says that the left one is still held, which
// makes this a drag and not a hover.
SDL_Event MouseDrag(int x, int y) {
    SDL_Event event{};
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.state = SDL_BUTTON_LMASK;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

class EscapeKeyTest : public TestSupport::EngineTest {
protected:
    // The panels must exist before the button that acts on them, and the frame lets the new
    // objects start before a test sends input.
    void SetUp() override {
        EngineTest::SetUp();
        demo = std::make_unique<TestSupport::NavigationDemo>();
        Engine::GameObject::Create("EscapeButton")->AddComponent<App::EscapeButton>();
        StepFrames(1);
    }
    // Press and release get a frame each, so the game can see the key go down before it comes up.
    void PressEscape() {
        Feed(Key(SDL_KEYDOWN, SDLK_ESCAPE));
        StepFrames(1);
        Feed(Key(SDL_KEYUP, SDLK_ESCAPE));
        StepFrames(1);
    }
    // Gives an empty string when no panel is active, so a comparison fails instead of following a
    // null pointer.
    std::string ActivePanel() const {
        auto* view = demo->panels().ActivePanelView();
        return view ? view->ContentType : std::string();
    }

    std::unique_ptr<TestSupport::NavigationDemo> demo;
};

TEST_F(EscapeKeyTest, EscapeGoesBackToTheMainMenuAndTwiceThereQuits) {
    // Leaves the main menu first, so that the first Escape has somewhere to go back from.
    demo->panels().Open(ContentTypes::GameHudPanel, PanelTransitionType::None);
    StepFrames(1);
    PressEscape();
    StepFrames(2);
    EXPECT_EQ(ContentTypes::MainMenuPanel, ActivePanel());
    EXPECT_FALSE(Engine::Application::quitRequested());

    // The first press on the main menu must not quit yet; only the second one does.
    PressEscape();
    EXPECT_FALSE(Engine::Application::quitRequested());
    PressEscape();
    EXPECT_TRUE(Engine::Application::quitRequested());
}

class MouseFingerTest : public TestSupport::EngineTest {};

TEST_F(MouseFingerTest, ALeftButtonDragOnTheWindowStartsTheRunAsAFingerDoes) {
    App::HeadlessGame game;
    ASSERT_TRUE(game.Load());
    StepFrames(1);
    game.Initialize();
    RunFor(2); // the level builds and the menu waits
    ASSERT_NE(nullptr, game.Session());
    // Idle is required here so that Playing at the end can only be due to the drag.
    ASSERT_EQ(Game::Scripts::GameState::Idle, game.Session()->CurrentGameState());

    // SDL's window coordinates: origin top-left.
    const int x = Engine::Screen::width() / 2;
    // With the origin at the top, three quarters of the height lies in the lower part of the
    // window, leaving room to drag upwards.
    const int y = Engine::Screen::height() * 3 / 4;
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, x, y));
    StepFrames(1);
    // Five moves of 40 pixels, one per frame, take the pointer from y - 40 to y - 200. The release
    // below comes at that same last point and adds no jump.
    for (int step = 1; step <= 5; ++step) {
        Feed(MouseDrag(x, y - step * 40));
        StepFrames(1);
    }
    Feed(MouseButton(SDL_MOUSEBUTTONUP, x, y - 200));
    StepFrames(2);
    EXPECT_EQ(Game::Scripts::GameState::Playing, game.Session()->CurrentGameState());
    game.Unload();
}

} // namespace
