#include "app/AutoplayPlayer.h"

#include <string>

#include <gtest/gtest.h>

#include "app/HeadlessGame.h"
#include "core/data/PlayerData.h"
#include "platform/services/RatingDialog.h"
#include "support/EngineTest.h"

namespace {

class AutoplayPlayerTest : public TestSupport::EngineTest {
protected:
    void TearDown() override {
        game.Unload();
        EngineTest::TearDown();
    }

    /// Lets the bot look and runs a frame until the panel shows, at most this many frames.
    bool PlayUntilPanel(App::AutoplayPlayer& bot, const std::string& panel, int frames) {
        for (int frame = 0; frame < frames && App::AutoplayPlayer::ActivePanel() != panel; ++frame) {
            bot.BeforeFrame();
            StepFrames(1);
        }
        return App::AutoplayPlayer::ActivePanel() == panel;
    }

    App::HeadlessGame game;
};

TEST_F(AutoplayPlayerTest, ItPostponesTheRatingPromptOverTheMainMenuAndThenPlays) {
    ASSERT_TRUE(game.Load());
    // The upgrade tutorial would hold the menu first.
    Game::Scripts::PlayerData::Instance().SetTutorialCompleted(true);
    App::AutoplayPlayer bot(game, 1.0f, 1);
    StepFrames(1);
    game.Initialize();
    ASSERT_TRUE(PlayUntilPanel(bot, "MainMenuPanel", 1000));

    Engine::RatingDialog prompt;
    prompt.Initialize({.conditions = {.postponeCooldown = 1e6, .requireInternetConnection = false},
                       .texts = {.title = "Enjoying it?", .rateButton = "Rate", .postponeButton = "Later"}});
    ASSERT_TRUE(prompt.Show());
    for (int frame = 0; frame < 500 && prompt.IsShowing(); ++frame) {
        bot.BeforeFrame();
        StepFrames(1);
    }
    EXPECT_FALSE(prompt.IsShowing());
    // Postponed, not rated: the cooldown keeps it from showing again.
    EXPECT_FALSE(prompt.Show());
    EXPECT_TRUE(PlayUntilPanel(bot, "GameHudPanel", 1000));
}

} // namespace
