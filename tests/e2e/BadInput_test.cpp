#include "RunTest.h"

namespace RunTests {
namespace {

using Game::Scripts::GameState;
using Tovane::Pooling::TovObjectPoolManager;

class BadInputTest : public RunTest {
protected:
    int PoolTotal() const {
        return TovObjectPoolManager::CountPooled(BulletTemplate()) + TovObjectPoolManager::CountSpawned(BulletTemplate());
    }
    bool StateIs(GameState state) const { return Session().CurrentGameState() == state; }
};

TEST_F(BadInputTest, AFingerHeldThroughEveryStateChangeFiresOnlyWhilePlayingAndEveryBulletComesBack) {
    StartUp();
    finger().Press(Engine::ScriptTime::NextFrame(), At(0.5f, 0.36f));
    Step(60);
    EXPECT_TRUE(shots.empty()) << "nothing is fired while the main menu is up";

    finger().Move(Engine::ScriptTime::NextFrame(), At(0.5f, 0.4f));
    ASSERT_TRUE(StepUntil([this] { return StateIs(GameState::Playing); }, 5));
    ASSERT_TRUE(StepUntil([this] { return !shots.empty(); }, 5)) << "the press from the menu goes on firing";
    // Aimed too high to clear the path: the ball dies with the finger still down.
    finger().Move(Engine::ScriptTime::NextFrame(), At(0.5f, 0.9f));
    ASSERT_TRUE(StepUntil([this] { return StateIs(GameState::Prompting); }, 1500));
    const std::size_t atDeath = shots.size();
    Step(50);
    EXPECT_EQ(shots.size(), atDeath) << "nothing is fired while the continue panel is up";

    game.Panels().AnswerContinue(true);
    ASSERT_TRUE(StepUntil([this] { return StateIs(GameState::Playing); }, 60));
    Step(30);
    EXPECT_EQ(shots.size(), atDeath) << "the old press ended with the panel; a new one is needed";

    ASSERT_TRUE(StepUntil([this] { return StateIs(GameState::Prompting); }, 1500));
    game.Panels().CloseGameOver();
    Step(60);
    EXPECT_EQ(shots.size(), atDeath);
    finger().Release(Engine::ScriptTime::NextFrame());
    Step(250);
    EXPECT_EQ(TovObjectPoolManager::CountSpawned(BulletTemplate()), 0);
    EXPECT_EQ(PoolTotal(), 20) << "no bullet lost or added";
}

TEST_F(BadInputTest, BulletsShotOutOfTheWorldFallAwayAndComeBackToThePool) {
    StartUp();
    PressAndSwipe(0.0f, 0.95f);
    float lowest = 0;
    for (int frame = 0; frame < 250; ++frame) {
        Step(1);
        for (Engine::GameObject* bullet : TovObjectPoolManager::GetSpawned(BulletTemplate()))
            lowest = std::min(lowest, bullet->transform()->position().y);
        EXPECT_EQ(PoolTotal(), 20);
    }
    EXPECT_LT(lowest, -20.0f) << "off the side of the floor";
    EXPECT_GT(shots.size(), 10u);
    EXPECT_LE(TovObjectPoolManager::CountSpawned(BulletTemplate()), 11) << "each gone 4 s after its shot";
}

} // namespace
} // namespace RunTests
