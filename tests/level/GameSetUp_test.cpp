/*
 * Checks when the steps installed into the set-up slots run and in which order they are disposed.
 * Each step adds its name, and what the game controller holds at that moment, to one shared list,
 * so a single comparison covers both order and timing. Raising the Initialized event starts the
 * set-up, and destroying the controller's object starts the disposal.
 */
#include <string>
#include <vector>

#include "LevelTest.h"
#include "core/session/ApplicationEvents.h"
#include "level/GameController.h"
#include "level/GameSetUpSteps.h"
#include "platform/assets/SceneManager.h"
#include "platform/core/GameObject.h"

using namespace Game::Scripts;

namespace {

class GameSetUpTest : public LevelTests::LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        UseWrittenAssets();
        Write("scenes/SetUp.scene",
              R"({"objects": [{"name": "Game", "components": [{"type": "GameController"}]}]})");
        ASSERT_NE(Engine::SceneManager::LoadScene("SetUp"), nullptr);
        game = GameController::Instance();
    }
    /// Records each step with whether the session and the scene controller exist at that moment.
    void Record(SetUpSlot slot, const std::string& name) {
        GameSetUpSteps::Install(slot, {[this, name] { steps.push_back(name + Controllers()); },
                                       [this, name] { steps.push_back("dispose " + name + Controllers()); }});
    }
    std::string Controllers() const {
        return std::string(game->SessionController() ? " session" : "") +
               (game->SceneController() ? " scene" : "");
    }

    GameController* game = nullptr;
    std::vector<std::string> steps;
};

TEST_F(GameSetUpTest, StepsRunAtTheirPlacesInTheSetUpAndAreDisposedInReverse) {
    // Installed in the opposite order to the expected run, so the slot must decide and not the
    // order of installation.
    Record(SetUpSlot::Banner, "banner");
    Record(SetUpSlot::Ui, "ui");
    Record(SetUpSlot::Theme, "theme");
    Record(SetUpSlot::ShootingTutorial, "shooting tutorial");
    Record(SetUpSlot::Tutorials, "tutorials");

    Tovane::Session::ApplicationEvents::Initialized.Raise(true);
    // A second raise must not run the steps again: the list below holds each of them once.
    Tovane::Session::ApplicationEvents::Initialized.Raise(true);
    Engine::Object::DestroyImmediate(game->gameObject());

    // The session still exists when the ui step is disposed and is gone by the time the shooting
    // tutorial's turn comes.
    EXPECT_EQ(steps, (std::vector<std::string>{"tutorials", "shooting tutorial", "theme session",
                                               "ui session scene", "banner session scene",
                                               "dispose ui session scene", "dispose shooting tutorial"}));
}

TEST_F(GameSetUpTest, AGameThatWasNeverSetUpDisposesNothing) {
    Record(SetUpSlot::Ui, "ui");
    Engine::Object::DestroyImmediate(game->gameObject());
    EXPECT_TRUE(steps.empty());
}

} // namespace
