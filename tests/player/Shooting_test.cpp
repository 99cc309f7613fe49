/*
 * These tests fire the player's bullets and move the player through a small scene that the fixture
 * writes as asset files and then loads. A shot goes from the player's input through its shooter to
 * a bullet spawned from a pool, so the tests look at the pool's spawned list to see what is in
 * flight. Obstacles, islands and game-state events decide how bullets and player end their way.
 * The player is stored disabled in the scene, and a test enables it when it wants input or
 * movement to work.
 */
#include <cmath>

#include "PlayerTest.h"
#include "core/session/GameStateEvents.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "player/BulletBehaviour.h"
#include "player/PlayerBehaviour.h"
#include "runtime/pool/TovObjectPoolManager.h"

namespace PlayerTests {
namespace {

using Game::Scripts::GameState;
using Game::Scripts::GameStateEvents;
using Game::Scripts::PlayerBehaviour;
using Tovane::Pooling::TovObjectPoolManager;

/// A ball with its shooter, a wall ahead tagged as an obstacle, a plain crate before it on the path
/// and an island volume around the start.
class ShootingTest : public PlayerTest {
protected:
    // The assets are written before LoadScene, because the scene names the bullet prefab and the
    // prefab names its material. One frame is stepped at the end, so each test begins with a scene
    // that has already run once.
    void SetUp() override {
        PlayerTest::SetUp();
        Write("materials/Bullet.mat", R"({"transparent": true, "colors": {"_Color": "#FFD60A"}})");
        // The _layerCheck of 1024 is bit 10 (1 << 10), the layer of both Wall and Crate, while
        // Island sits on layer 11 and the player on layer 8. The tag list holds only Obstacle,
        // which Wall carries and Crate does not.
        Write("prefabs/Bullet.prefab", R"({"objects": [{"name": "Bullet", "layer": 9, "components": [
          {"type": "Rigidbody", "fields": {"mass": 0.1, "useGravity": false}},
          {"type": "SphereCollider", "fields": {"radius": 0.15}},
          {"type": "MeshRenderer", "fields": {"mesh": "Sphere", "material": {"asset": "materials/Bullet"}}},
          {"type": "BulletGravityBehaviour", "fields": {"_rigidbody": ":Rigidbody"}},
          {"type": "BulletBehaviour", "fields": {"_tags": ["Obstacle"], "_layerCheck": 1024, "_renderer": ":MeshRenderer"}}]}]})");
        // The muzzle's offsets add up to (0, 1.27, 0.6): 0.52 + 0.75 in height and 0.6 forward.
        // With half its size to each side, the crate spans z 11 to 13, the wall 29.5 to 30.5 and
        // the island's trigger -1 to 5, so the player starts inside the island. The distances in
        // the tests rest on these places.
        Write("scenes/Shooting.scene", R"({"objects": [
          {"name": "Player", "layer": 8, "position": [0, 0.52, 0], "components": [
            {"type": "SphereCollider"}, {"type": "Rigidbody", "fields": {"useGravity": false, "constraints": 118}},
            {"type": "PlayerBehaviour", "enabled": false, "fields": {"_playerCollider": "Player:SphereCollider",
              "_shooter": "Player/Shooter:ShooterBehaviour", "_rigid": "Player:Rigidbody"}}],
            "children": [{"name": "Shooter", "position": [0, 0.75, 0], "components": [{"type": "ShooterBehaviour",
              "fields": {"_bullet": {"asset": "prefabs/Bullet"}, "_muzzle": "Player/Shooter/Muzzle"}}],
              "children": [{"name": "Muzzle", "position": [0, 0, 0.6]}]}]},
          {"name": "Wall", "tag": "Obstacle", "layer": 10, "position": [0, 0, 30], "components": [
            {"type": "BoxCollider", "fields": {"size": [10, 40, 1]}}]},
          {"name": "Crate", "layer": 10, "position": [0, 1, 12], "components": [
            {"type": "BoxCollider", "fields": {"size": [2, 2, 2]}}]},
          {"name": "Island", "tag": "Island", "layer": 11, "position": [0, 4, 2], "components": [
            {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [10, 8, 6]}}]}]})");
        ASSERT_NE(Engine::SceneManager::LoadScene("Shooting"), nullptr);
        player = Engine::GameObject::Find("Player")->GetComponent<PlayerBehaviour>();
        muzzle = player->transform()->Find("Shooter/Muzzle");
        player->PlayerDied.Add([this] { ++deaths; });
        StepFrames(1);
    }
    // The template is the key under which the pool manager tracks the bullets, so spawned and
    // pooled counts must be asked for with this object and not with a flying copy.
    Engine::GameObject* Bullet() const { return player->Shooter()->BulletTemplate(); }
    std::vector<Engine::GameObject*> Flying() const { return TovObjectPoolManager::GetSpawned(Bullet()); }

    PlayerBehaviour* player = nullptr;
    Engine::Transform* muzzle = nullptr;
    int deaths = 0;
};

TEST_F(ShootingTest, AtFortyFiveDegreesTheLaunchSpeedIsTheRootOfDistanceTimesGravity) {
    Data().SetPlayerBulletArc(45);
    // The target is at the muzzle's own height, as the flat range formula needs; a higher or lower
    // target would call for another speed.
    const glm::vec3 target = muzzle->position() + glm::vec3(0, 0, 20);
    player->SetEnabled(true);
    player->OnInput(target);
    ASSERT_EQ(Flying().size(), 1u);
    const glm::vec3 velocity = Flying()[0]->GetComponent<Engine::Rigidbody>()->velocity();
    EXPECT_NEAR(glm::length(velocity), std::sqrt(20.0f * 9.81f), 1e-3f);
    EXPECT_NEAR(velocity.y, velocity.z, 1e-3f) << "45 degrees above the line to the target";
    EXPECT_NEAR(velocity.x, 0.0f, 1e-5f);
    // No time passes between the two inputs, so the second falls within the cooldown and the count
    // stays at one.
    player->OnInput(target);
    EXPECT_EQ(Flying().size(), 1u) << "the cooldown holds the next shot";
}

TEST_F(ShootingTest, ADisabledPlayerFiresNothing) {
    player->OnInput(muzzle->position() + glm::vec3(0, 0, 20));
    EXPECT_TRUE(Flying().empty());
}

// The clock of the return must ignore timeScale. At 3.9 s the bullet is still out, and at 3.9 +
// 0.2 = 4.1 s it has passed the four-second limit.
TEST_F(ShootingTest, ABulletThatMeetsNothingReturnsAfterFourRealSecondsEvenWhenTimeStands) {
    player->SetEnabled(true);
    player->OnInput(muzzle->position() + glm::vec3(-30, 0, -5)); // off the side of everything
    ASSERT_EQ(Flying().size(), 1u);
    Engine::Time::timeScale = 0;
    RunFor(3.9);
    EXPECT_EQ(Flying().size(), 1u);
    RunFor(0.2);
    EXPECT_TRUE(Flying().empty());
    // The full count of 20 shows that the fired bullet was put back rather than destroyed or
    // replaced.
    EXPECT_EQ(TovObjectPoolManager::CountPooled(Bullet()), 20) << "back in its pool, none lost";
    // The time scale is static and outlives this test's objects, so it is put back to 1 by hand.
    // The checks above are EXPECTs, which let the test run on to this line even when they fail.
    Engine::Time::timeScale = 1;
}

// The second round reuses the pool after the first bullet has gone back, so it shows that the fade
// starts again from zero at each spawn. One round lasts 0.1 + 0.12 + 4.0 = 4.22 s, longer than a
// bullet's four seconds, which is why exactly one is flying in each round.
TEST_F(ShootingTest, ASpawnedBulletFadesInOverAFifthOfASecondEveryTime) {
    for (int shot = 0; shot < 2; ++shot) {
        SCOPED_TRACE(shot);
        // Fire is called directly, and it shoots although the player is still disabled here;
        // OnInput would not.
        player->Fire(muzzle->position() + glm::vec3(-30, 0, -5));
        ASSERT_EQ(Flying().size(), 1u);
        auto* look = Flying().back()->GetComponent<Engine::MeshRenderer>();
        Engine::MaterialPropertyBlock block;
        look->GetPropertyBlock(block);
        EXPECT_EQ(block.GetColor("_Color").a, 0.0f);
        RunFor(0.1);
        look->GetPropertyBlock(block);
        // Halfway through the 0.2 s fade the alpha is 0.1 / 0.2 = 0.5. The next wait brings the
        // total to 0.22 s, past the end, so alpha can then be compared exactly with 1.
        EXPECT_NEAR(block.GetColor("_Color").a, 0.5f, 1e-4f);
        RunFor(0.12);
        look->GetPropertyBlock(block);
        EXPECT_EQ(block.GetColor("_Color").a, 1.0f);
        EXPECT_NEAR(block.GetColor("_Color").r, 1.0f, 1e-6f) << "the material's colour";
        RunFor(4.0); // back in the pool; spawned again next time
    }
}

TEST_F(ShootingTest, WhileNotPlayingBulletsPassThroughEverything) {
    player->SetEnabled(true);
    player->OnInput(muzzle->position() + glm::vec3(0, 0, 20));
    StepFrames(1);
    // The first argument is the state being left and the second the one entered. The bullet is
    // already in the air at this point, so the change has to reach bullets in flight and not just
    // later ones.
    GameStateEvents::GameStateChanged.Raise(GameState::Playing, GameState::Prompting);
    RunFor(1.0);
    ASSERT_EQ(Flying().size(), 1u) << "through the wall";
    Engine::GameObject* old = Flying()[0];
    // The wall's far face is at z 30.5, so a position beyond 31 means the bullet went through both
    // crate and wall.
    EXPECT_GT(old->transform()->position().z, 31.0f);
    GameStateEvents::GameStateChanged.Raise(GameState::Prompting, GameState::Playing);
    player->OnInput(muzzle->position() + glm::vec3(0, 0, 20));
    RunFor(1.0);
    // The old bullet has been out for only about two seconds and is still listed. The second shot
    // met the crate on layer 10 and is gone, though the crate has no Obstacle tag: a bullet is
    // stopped by more than what kills the player.
    EXPECT_EQ(Flying(), std::vector<Engine::GameObject*>{old}) << "the new one stopped at the crate";
}

TEST_F(ShootingTest, ThePlayerDiesOnceOnAnObstacleAndNotOnAnythingElse) {
    Data().SetPlayerMovementSpeed(20);
    player->SetEnabled(true);
    // At speed 20 the player could cover 16 units in 0.8 s, well past the crate's near face at z
    // 11. It is held with its centre half a unit short of that face, at 10.5.
    RunFor(0.8);
    EXPECT_EQ(deaths, 0) << "the crate is no obstacle";
    EXPECT_NEAR(player->transform()->position().z, 10.5f, 0.1f) << "it only stands in the way";
    Engine::GameObject::Find("Crate")->SetActive(false);
    // The wall's near face is 19 units ahead at z 29.5, and 1.5 s allows for 30. The time left
    // after the hit would show a second death if one were raised.
    RunFor(1.5);
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(player->enabled());
    EXPECT_FALSE(player->PlayerCollider()->enabled());
    EXPECT_EQ(player->GetComponent<Engine::Rigidbody>()->velocity(), glm::vec3(0.0f));
}

TEST_F(ShootingTest, LeavingAnIslandsVolumeReturnsTheIslandToItsPool) {
    auto* island = Engine::GameObject::Find("Island");
    // The scene's own island serves as the template, and the copy is spawned at the same place, so
    // the player at z 0 starts inside its volume and leaves it by moving forward past z 5.
    TovObjectPoolManager::CreatePool(island, 0);
    Engine::GameObject* spawned = TovObjectPoolManager::Spawn(island, glm::vec3(0, 4, 2));
    player->SetEnabled(true);
    RunFor(0.7);
    EXPECT_FALSE(TovObjectPoolManager::IsSpawned(spawned));
    EXPECT_FALSE(spawned->activeInHierarchy());
}

} // namespace
} // namespace PlayerTests
