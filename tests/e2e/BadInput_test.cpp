/*
 * Feeds the game awkward touches, such as a finger held across state changes and shots aimed off
 * the floor, and checks that bullets are fired while playing only and that all of them return to
 * the pool. The tests step frame by frame and compare the list of shots and the pool counts before
 * and after each phase.
 */
#include "RunTest.h"

namespace RunTests {
namespace {

using Game::Scripts::GameState;
using Tovane::Pooling::TovObjectPoolManager;

class BadInputTest : public RunTest {
protected:
    // Bullets waiting plus bullets in flight. The sum stays at 20 as long as none is destroyed,
    // leaked or created in addition.
    int PoolTotal() const {
        return TovObjectPoolManager::CountPooled(BulletTemplate()) +
               TovObjectPoolManager::CountSpawned(BulletTemplate());
    }
    bool StateIs(GameState state) const { return Session().CurrentGameState() == state; }
};

TEST_F(BadInputTest, AFingerHeldThroughEveryStateChangeFiresOnlyWhilePlayingAndEveryBulletComesBack) {
    StartUp();
    GoOnlineWithAds();
    ASSERT_TRUE(StepUntil([] { return Screen("MainMenuPanel/ShootHint")->activeInHierarchy(); }, 400));
    finger().Press(Engine::ScriptTime::NextFrame(), At(0.5f, 0.36f));
    Step(60);
    EXPECT_TRUE(shots.empty()) << "nothing is fired while the main menu is up";
    // The release, not the press, starts the run, so by the time the state is Playing no finger is
    // down.
    finger().Release(Engine::ScriptTime::NextFrame());
    ASSERT_TRUE(StepUntil([this] { return StateIs(GameState::Playing); }, 5)) << "a long press still plays";
    Step(30);
    EXPECT_TRUE(shots.empty()) << "the press on the menu ended with it";

    // Aimed too high to clear the path: the ball dies with the finger still down.
    finger().Press(Engine::ScriptTime::NextFrame(), At(0.5f, 0.9f));
    ASSERT_TRUE(StepUntil([this] { return StateIs(GameState::Prompting); }, 1500));
    // The count is taken at the moment of death while the finger stays down; 50 more frames must
    // not raise it.
    const std::size_t atDeath = shots.size();
    EXPECT_GT(atDeath, 0u);
    Step(50);
    EXPECT_EQ(shots.size(), atDeath) << "nothing is fired while the continue panel is up";
    finger().Release(Engine::ScriptTime::NextFrame());
    Step(2);

    TakeContinue();
    ASSERT_TRUE(StepUntil([this] { return StateIs(GameState::Playing); }, 60));
    Step(30);
    EXPECT_EQ(shots.size(), atDeath) << "no press, no shot";

    finger().Press(Engine::ScriptTime::NextFrame(), At(0.5f, 0.9f));
    // The second death leads to Prompting as well, but this time the run is collected instead of
    // continued.
    ASSERT_TRUE(StepUntil([this] { return StateIs(GameState::Prompting); }, 1500));
    const std::size_t atSecondDeath = shots.size();
    Step(60);
    EXPECT_EQ(shots.size(), atSecondDeath) << "nothing is fired while the game-over panel is up";
    finger().Release(Engine::ScriptTime::NextFrame());
    Step(2);
    Collect();
    // Gives the bullets still in flight time to return before the pool is counted.
    Step(250);
    EXPECT_EQ(TovObjectPoolManager::CountSpawned(BulletTemplate()), 0);
    EXPECT_EQ(PoolTotal(), 20) << "no bullet lost or added";
}

TEST_F(BadInputTest, BulletsShotOutOfTheWorldFallAwayAndComeBackToThePool) {
    StartUp();
    PlayAndPress(0.0f, 0.95f);
    float lowest = 0;
    for (int frame = 0; frame < 250; ++frame) {
        Step(1);
        for (Engine::GameObject* bullet : TovObjectPoolManager::GetSpawned(BulletTemplate()))
            lowest = std::min(lowest, bullet->transform()->position().y);
        // Checked in every frame, so a bullet that is missing for a moment between flight and pool
        // would show up too.
        EXPECT_EQ(PoolTotal(), 20);
    }
    EXPECT_LT(lowest, -20.0f) << "off the side of the floor";
    EXPECT_GT(shots.size(), 10u);
    EXPECT_LE(TovObjectPoolManager::CountSpawned(BulletTemplate()), 11) << "each gone 4 s after its shot";
}

} // namespace
} // namespace RunTests
