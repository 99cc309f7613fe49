#include "RunTest.h"
#include "platform/core/Scene.h"
#include "player/tutorials/ShootingTutorialController.h"
#include "player/tutorials/TutorialBehaviour.h"

namespace RunTests {
namespace {

using Game::Scripts::GameState;

class TutorialsTest : public RunTest {
protected:
    static Game::Scripts::ShootingTutorialController* Shooting() {
        return Engine::Scene::FindObjectOfType<Game::Scripts::ShootingTutorialController>();
    }
    float BallZ() const { return Player()->transform()->position().z; }
};

TEST_F(TutorialsTest, Debug) {
    StartUp();
    ASSERT_NE(Shooting(), nullptr);
    App::AutoplayPlayer bot(game, 1.0f, 1);
    for (int frame = 0; frame < 1500; ++frame) {
        bot.BeforeFrame();
        StepFrames(1);
        if (frame % 25 == 0)
            std::printf("%d panel=%s hint=%d enabled=%d speed=%f z=%f\n", frame, ActivePanel().c_str(),
                        Shooting()->HintShown(), Player()->enabled(), Data().PlayerMovementSpeed(), BallZ());
    }
}

} // namespace
} // namespace RunTests
