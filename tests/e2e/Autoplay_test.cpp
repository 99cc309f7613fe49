/*
 * Lets the autoplay bot play whole runs of the headless game and judges it by its reports: how
 * often it wins at a given skill, and whether levels follow each other correctly. Seeds are fixed
 * and frames are capped, so a bot that gets stuck ends in a failed check instead of an endless
 * loop.
 */
#include "RunTest.h"
#include "app/AutoplayPlayer.h"

namespace RunTests {
namespace {

class AutoplayTest : public RunTest {
protected:
    /// A fresh start at this player level; the bot plays until it finished one run.
    App::RunReport PlayOneRun(int playerLevel, float skill, std::uint32_t seed) {
        // The old game goes before its engine, and the new game is made after the fresh engine
        // stands, so nothing carries over from the previous seed.
        game.Unload();
        EngineTest::TearDown();
        EngineTest::SetUp();
        game = App::HeadlessGame{};
        levelsGenerated = 0;
        // A failing ASSERT returns without a value, which this method's return type forbids; the
        // lambda gives it a void function to leave.
        [&] {
            ASSERT_TRUE(game.Load());
            Data().SetPlayerLevel(playerLevel);
        }();
        App::AutoplayPlayer bot(game, skill, seed);
        StepFrames(1);
        game.Initialize();
        // If no run ends within 6000 frames, a default report is returned.
        for (int frame = 0; frame < 6000 && bot.Reports().empty(); ++frame) {
            bot.BeforeFrame();
            StepFrames(1);
        }
        return bot.Reports().empty() ? App::RunReport{} : bot.Reports().front();
    }

    /// Level 1 played with seeds 1 to 20; the runs won.
    int WinsOfLevelOne(float skill) {
        int won = 0;
        for (std::uint32_t seed = 1; seed <= 20; ++seed) {
            const App::RunReport run = PlayOneRun(1, skill, seed);
            SCOPED_TRACE(run.Line());
            EXPECT_EQ(run.level, 1);
            EXPECT_GT(run.shots, 0);
            // A lost run is no failure here; it merely does not count towards the 19 wins needed
            // out of 20.
            if (!run.won) continue;
            ++won;
            EXPECT_GT(run.obstaclesDestroyed, 0);
            EXPECT_GT(run.coins, 0);
        }
        return won;
    }
};

TEST_F(AutoplayTest, AtFullSkillItWinsLevelOneAlmostAlways) {
    EXPECT_GE(WinsOfLevelOne(1.0f), 19);
}

// Aim error and a slower eye still leave the first level to a modest player.
TEST_F(AutoplayTest, AtModestSkillItWinsLevelOneAlmostAlways) {
    EXPECT_GE(WinsOfLevelOne(0.5f), 19);
}

TEST_F(AutoplayTest, ItPlaysOnFromLevelToLevelAndReportsEveryRun) {
    game.Unload();
    ASSERT_TRUE(game.Load());
    App::AutoplayPlayer bot(game, 1.0f, 3);
    StepFrames(1);
    game.Initialize();
    for (int frame = 0; frame < 8000 && bot.Reports().size() < 3; ++frame) {
        bot.BeforeFrame();
        StepFrames(1);
    }
    ASSERT_EQ(bot.Reports().size(), 3u);
    int level = 1;
    for (const App::RunReport& run : bot.Reports()) {
        SCOPED_TRACE(run.Line());
        EXPECT_EQ(run.level, level) << "a won run advances the level, a lost one repeats it";
        EXPECT_GT(run.seconds, 5.0);
        EXPECT_GT(run.shots, 0);
        // After a win, a loss and a win the reports must read levels 1, 2 and 2.
        if (run.won) ++level;
    }
    EXPECT_TRUE(bot.Reports().front().won);
}

TEST_F(AutoplayTest, AtLowSkillItLosesSomeRunsOfLaterLevels) {
    int lost = 0;
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        const App::RunReport run = PlayOneRun(30, 0.2f, seed);
        SCOPED_TRACE(run.Line());
        EXPECT_EQ(run.level, 30);
        EXPECT_GT(run.seconds, 0);
        if (!run.won) ++lost;
    }
    EXPECT_GT(lost, 0);
}

} // namespace
} // namespace RunTests
