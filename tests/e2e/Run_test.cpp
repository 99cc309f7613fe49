#include <cstdio>
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

#include "RunTest.h"
#include "runtime/logging/TovLog.h"

namespace RunTests {
namespace {
class Probe : public Engine::Behaviour {
public:
    void OnCollisionEnter(const Engine::Collision& c) override { std::printf("probe %s enter %s\n", gameObject()->name().c_str(), c.gameObject ? c.gameObject->name().c_str() : "?"); }
    void OnTriggerEnter(Engine::Collider* c) override { std::printf("probe %s trigger %s\n", gameObject()->name().c_str(), c->gameObject()->name().c_str()); }
};

using Game::Scripts::GameState;

TEST_F(RunTest, Explore) {
    StartUp();
    EXPECT_EQ(game.Panels().ActivePanel(), "MainMenuPanel");
    Game::Scripts::ObstacleBehaviour::ObstacleHit.Add([](Game::Scripts::ObstacleBehaviour* o, Engine::Collider* c) {
        std::printf("hit %s hp %.1f by layer %d at %.2f %.2f %.2f\n", o->gameObject()->name().c_str(), o->HitPoints(), c ? c->gameObject()->layer() : -1, o->transform()->position().x, o->transform()->position().y, o->transform()->position().z);
    });
    for (auto& island : game.Game()->LevelGenerator()->GeneratedIslands)
        for (auto& e : island->Obstacles())
            if (e.Obstacle) std::printf("obstacle %s %s hp %.1f at %.2f %.2f %.2f\n", island->gameObject()->name().c_str(), e.Obstacle->gameObject()->name().c_str(), e.Obstacle->HitPoints(), e.Obstacle->transform()->position().x, e.Obstacle->transform()->position().y, e.Obstacle->transform()->position().z);
    game.Game()->LevelGenerator()->GeneratedIslands[0]->Obstacles()[0].Obstacle->gameObject()->AddComponent<Probe>();
    for (auto* b : Tovane::Pooling::TovObjectPoolManager::GetPooled(BulletTemplate())) b->AddComponent<Probe>();
    Player()->gameObject()->AddComponent<Probe>();
    Tovane::Logging::TovLog::IsDebugModeOn = true;
    PressAndSwipe(0.5f, 0.36f);
    ASSERT_TRUE(StepUntil([this] { return Session().CurrentGameState() == GameState::Playing; }, 10));
    for (int i = 0; i < 2000 && Session().CurrentGameState() == GameState::Playing && !Session().LevelSuccess(); ++i) {
        Step(1);
        std::vector<Engine::GameObject*> b;
        Tovane::Pooling::TovObjectPoolManager::GetSpawned(BulletTemplate(), b);
        if (false) std::printf("  bullet %.2f %.2f %.2f  v %.2f %.2f %.2f\n", b[0]->transform()->position().x, b[0]->transform()->position().y, b[0]->transform()->position().z, b[0]->GetComponent<Engine::Rigidbody>()->velocity().x, b[0]->GetComponent<Engine::Rigidbody>()->velocity().y, b[0]->GetComponent<Engine::Rigidbody>()->velocity().z);
        if (i % 25 == 0)
            std::printf("v %.3f %.3f %.3f y %.4f ", Player()->GetComponent<Engine::Rigidbody>()->velocity().x, Player()->GetComponent<Engine::Rigidbody>()->velocity().y, Player()->GetComponent<Engine::Rigidbody>()->velocity().z, Player()->transform()->position().y),
            std::printf("t %d z %.2f shots %zu destroyed %zu paid %zu coins %d\n", i,
                        Player()->transform()->position().z, shotFrames.size(), destroyed.size(), paid.size(),
                        Data().PlayerCoin());
    }
    for (const auto& line : console.lines()) std::printf("log: %s\n", line.text.c_str());
    std::printf("end: state %d success %d z %.2f\n", int(Session().CurrentGameState()), Session().LevelSuccess(),
                Player()->transform()->position().z);
}

} // namespace
} // namespace RunTests
