/*
 * Tests how a breakable pane picks its crack stages, shows them as bullets wear it down, shatters,
 * and comes back whole after pooling. The fixture writes a prefab as JSON text, loads and
 * instantiates it, and fires bullets at it through simulated frames. Enabling the pane settles
 * which stages it can show from its hit points at that moment, so tests set the hit points while
 * it is disabled. Event counters and small scene readers then give each test the outcome to
 * compare. Damage comes from the fire power in the shared PlayerData, which a test sets before it
 * shoots.
 */
#include <set>
#include <string>
#include <vector>

#include "LevelTest.h"
#include "level/BreakableObstacleBehaviour.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/GameObject.h"
#include "platform/math/Random.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"

using namespace Game::Scripts;
using Engine::LogChannel;

namespace {

/// A pane at the origin with one branch of five stages S0-S4 of two shards each.
std::string PanePrefab() {
    // The stage objects and the list of their names grow side by side, since FracturedModels
    // refers to the stages by name and in this order.
    std::string stages, models;
    for (int s = 0; s < 5; ++s) {
        std::string name = "S" + std::to_string(s);
        models += (s ? ", " : "") + std::string("\"") + name + "\"";
        // Each shard box is 2 wide and centred at x = -1 or x = 1, so the two cover -2 to 0 and 0
        // to 2, exactly the 4 wide box of the pane.
        std::string shard =
            R"(, "components": [{"type": "BoxCollider", "enabled": false, "fields": {"size": [2, 3, 0.3]}},
                               {"type": "Rigidbody", "fields": {"isKinematic": true, "useGravity": false}}]})";
        // The stages are siblings of the pane under Isle and start inactive. ActiveStages and
        // Stage rely on that place in the tree and on the S names.
        stages += (s ? ", " : "") + std::string(R"({"name": ")") + name + R"(", "active": false, "children": [
            {"name": "A", "position": [-1, 0, 0])" +
                  shard + R"(, {"name": "B", "position": [1, 0, 0])" + shard + "]}";
    }
    return R"({"objects": [{"name": "Isle", "children": [
        {"name": "Pane", "components": [{"type": "BoxCollider", "fields": {"size": [4, 3, 0.3]}},
          {"type": "MeshRenderer"},
          {"type": "BreakableObstacleBehaviour", "fields": {"SpeedRequiredToBreak": 1,
            "FractureDetailsList": [{"FracturedModels": [)" +
           models + R"(]}]}}]}, )" + stages + "]}]}";
}

class BreakableTest : public LevelTests::LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        UseWrittenAssets();
        // Load on the next line reads this file, so it has to be written first.
        Write("islands/Pane.prefab", PanePrefab());
        isle = Engine::Instantiate(Engine::Resources::Load<Engine::GameObject>("islands/Pane"));
        pane = isle->GetComponentInChildren<BreakableObstacleBehaviour>();
        // The events belong to the class and not to one pane, so the counters take in any
        // obstacle; the isle holds just one.
        ObstacleBehaviour::ObstacleHit.Add([this](ObstacleBehaviour*, Engine::Collider*) { ++hits; });
        ObstacleBehaviour::ObstacleDestroyed.Add(
            [this](ObstacleBehaviour*, Engine::Collider*) { ++destroyed; });
    }

    /// Re-enables the pane as an island handed out again would, with these hit points at its enable.
    void EnableWith(float hitPoints) {
        // The stages are selected when the pane is enabled, so the new hit points must be in place
        // before SetEnabled(true). Setting them on an enabled pane would leave the earlier
        // selection standing.
        pane->SetEnabled(false);
        pane->SetHitPoints(hitPoints);
        pane->SetEnabled(true);
    }

    /// Fires a bullet at (x, 0) along +z at this speed and runs frames until it has touched the pane.
    void Shoot(float speed = 20, float x = 0.5f) {
        Engine::GameObject* bullet = Engine::GameObject::Create("Bullet");
        // The front face of the pane is at z = -0.15 and the bullet has radius 0.1, so from z = -1
        // it flies 0.75 before it touches.
        bullet->transform()->SetPosition({x, 0.2f, -1});
        bullet->AddComponent<Engine::SphereCollider>()->SetRadius(0.1f);
        auto* body = bullet->AddComponent<Engine::Rigidbody>();
        body->SetUseGravity(false);
        body->SetVelocity({0, 0, speed});
        lastBullet = bullet;
        // The loop watches who touched the pane last and not its hit points, so a bullet too slow
        // to do damage ends it too. The cap of 200 frames ends a shot that never arrives.
        for (int frame = 0; frame < 200 && pane->LastHitBy() != bullet->GetComponent<Engine::Collider>();
             ++frame)
            StepFrames(1);
        // A failed ASSERT returns from this helper only; the test that called Shoot runs on.
        ASSERT_EQ(pane->LastHitBy(), bullet->GetComponent<Engine::Collider>()) << "the bullet missed";
        Engine::Object::Destroy(bullet);
        StepFrames(1);
    }

    std::vector<std::string> Selected() const {
        std::vector<std::string> names;
        for (const auto& stage : pane->SelectedFractures())
            names.push_back(stage->name());
        return names;
    }

    // The pane is an active child of the isle too, so it is left out by comparing game objects.
    std::vector<std::string> ActiveStages() const {
        std::vector<std::string> names;
        for (Engine::Transform* child : isle->transform()->children())
            if (child->gameObject() != pane->gameObject() && child->gameObject()->activeSelf())
                names.push_back(child->gameObject()->name());
        return names;
    }

    Engine::GameObject* Stage(int index) const {
        return isle->transform()->Find("S" + std::to_string(index))->gameObject();
    }

    Engine::GameObject* isle = nullptr;
    BreakableObstacleBehaviour* pane = nullptr;
    Engine::Ref<Engine::GameObject> lastBullet;
    int hits = 0;
    int destroyed = 0;
};

TEST_F(BreakableTest, StagesAreChosenByTheHitPointsAtEnable) {
    // A run of consecutive stages, exactly as many as the hit points, starting where it still fits.
    std::set<std::string> starts;
    // With five stages, a run of n can start at 0 to 5 - n: for 3 hit points at S0, S1 or S2, for
    // 4 only at S0 or S1.
    for (int hitPoints : {1, 2, 3, 4})
        for (int seed = 0; seed < 200; ++seed) {
            SCOPED_TRACE(std::to_string(hitPoints) + " hit points, seed " + std::to_string(seed));
            // The start is drawn during the enable, so the seed has to be set before EnableWith.
            Engine::Random::InitState(seed);
            EnableWith(static_cast<float>(hitPoints));
            std::vector<std::string> selected = Selected();
            ASSERT_EQ(selected.size(), static_cast<std::size_t>(hitPoints))
                << ::testing::PrintToString(selected);
            // Takes the digit out of the name, "S3" giving 3, which holds for single-digit stages
            // only.
            int first = selected[0][1] - '0';
            EXPECT_LE(first, 5 - hitPoints);
            std::vector<std::string> run;
            for (int k = 0; k < hitPoints; ++k)
                run.push_back("S" + std::to_string(first + k));
            EXPECT_EQ(selected, run);
            if (hitPoints == 3) starts.insert(selected[0]);
        }
    // The start is drawn from [0, 2]: the third place only at the very end of that range.
    EXPECT_TRUE(starts.contains("S0") && starts.contains("S1"));

    // More hit points than stages select the whole list, and zero still selects one stage. Neither
    // result depends on the random state left by the loop.
    EnableWith(8);
    EXPECT_EQ(Selected(), (std::vector<std::string>{"S0", "S1", "S2", "S3", "S4"}));
    EnableWith(0);
    EXPECT_EQ(Selected(), (std::vector<std::string>{"S0"}));
}

TEST_F(BreakableTest, EveryHitShowsTheStageOfTheDamageAndTheLastOneShattersFromTheImpact) {
    PlayerData::Instance().SetFirePower(3);
    pane->Initialize(10, 2);
    EnableWith(10);
    // Ten hit points exceed the five stages, so all are selected and the fracture index equals the
    // number in the stage name. The checks below use it that way.
    ASSERT_EQ(Selected().size(), 5u);
    EXPECT_TRUE(ActiveStages().empty());
    auto* look = pane->gameObject()->GetComponent<Engine::MeshRenderer>();
    EXPECT_TRUE(look->enabled()) << "whole, the pane shows its own look";

    // Fire power 3 takes 10 hit points to 7, 4 and 1, a damage share of 0.3, 0.6 and 0.9. Times
    // five stages and rounded down, that is 1, 3 and 4, so S0 and S2 are never shown.
    const std::vector<int> expected = {1, 3, 4};
    for (std::size_t hit = 0; hit < expected.size(); ++hit) {
        Shoot();
        EXPECT_FALSE(look->enabled()) << "a crack stage shows instead";
        EXPECT_EQ(pane->CurrentFracturePartIndex(), expected[hit]) << "hit " << hit + 1;
        EXPECT_EQ(ActiveStages(), (std::vector<std::string>{"S" + std::to_string(expected[hit])}));
        EXPECT_FALSE(pane->Broken());
        // A crack stage is only a look: its shards neither move nor collide, and the pane's own
        // collider has to take the next bullet.
        for (Engine::Transform* shard : Stage(expected[hit])->transform()->children()) {
            EXPECT_TRUE(shard->gameObject()->GetComponent<Engine::Rigidbody>()->isKinematic());
            EXPECT_FALSE(shard->gameObject()->GetComponent<Engine::Collider>()->enabled());
        }
    }
    EXPECT_EQ(pane->HitPoints(), 1.0f);
    EXPECT_EQ(destroyed, 0);

    Shoot(); // 1 - 3 clamps to 0: t = 1, index 5, shown as 4 and shattered
    EXPECT_EQ(pane->HitPoints(), 0.0f);
    EXPECT_EQ(pane->CurrentFracturePartIndex(), 4);
    EXPECT_TRUE(pane->Broken());
    EXPECT_EQ(destroyed, 1);
    // The shattering shot counts as a hit as well, after the three that cracked the pane.
    EXPECT_EQ(hits, 4);
    auto* a = Stage(4)->transform()->Find("A")->gameObject()->GetComponent<Engine::Rigidbody>();
    auto* b = Stage(4)->transform()->Find("B")->gameObject()->GetComponent<Engine::Rigidbody>();
    EXPECT_FALSE(a->isKinematic());
    // Blown apart from the impact point at x = 0.5: the left shard goes left, the right one right.
    EXPECT_LT(a->velocity().x, 0.0f);
    EXPECT_GT(b->velocity().x, 0.0f);
    // The fracture routine takes the shards' colliders off: then they fall through everything.
    StepFrames(2);
    EXPECT_FALSE(a->gameObject()->GetComponent<Engine::Collider>()->enabled());
    EXPECT_FALSE(pane->gameObject()->GetComponent<Engine::Collider>()->enabled());

    // A shattered pane is not hit again until it is reset.
    pane->BreakFunction({0, 0, 0});
    EXPECT_EQ(destroyed, 1);
}

TEST_F(BreakableTest, ASlowCollisionOnlyTellsWhoHitIt) {
    pane->Initialize(5, 1);
    EnableWith(5);
    // This is below the SpeedRequiredToBreak of 1 in the prefab. Shoot itself asserts that the
    // pane recorded the bullet, so the checks below show a real contact that did nothing.
    Shoot(0.5f);
    EXPECT_EQ(pane->HitPoints(), 5.0f);
    EXPECT_EQ(hits, 0);
    EXPECT_TRUE(ActiveStages().empty());
}

TEST_F(BreakableTest, APooledPaneComesBackWholeWithEveryShardInPlace) {
    // Ten against the 4 hit points below shatters the pane with a single shot.
    PlayerData::Instance().SetFirePower(10);
    EnableWith(4);
    // Ten positions, stage by stage with A before B. The loop after parking must walk in the same
    // order, because it matches them by a running index.
    std::vector<glm::vec3> before;
    for (int s = 0; s < 5; ++s)
        for (Engine::Transform* shard : Stage(s)->transform()->children())
            before.push_back(shard->localPosition());
    Shoot();
    ASSERT_TRUE(pane->Broken());
    RunFor(0.5);
    int moved = 0;
    for (Engine::Transform* shard : Stage(pane->CurrentFracturePartIndex())->transform()->children())
        moved += glm::length(shard->localPosition() - before[0]) > 0.01f;
    EXPECT_GT(moved, 0);

    isle->SetActive(false); // parked by the pool
    std::size_t i = 0;
    for (int s = 0; s < 5; ++s) {
        EXPECT_FALSE(Stage(s)->activeSelf());
        for (Engine::Transform* shard : Stage(s)->transform()->children()) {
            EXPECT_EQ(shard->localPosition(), before[i++]) << shard->gameObject()->name();
            EXPECT_EQ(shard->localRotation(), glm::identity<glm::quat>());
            EXPECT_TRUE(shard->gameObject()->GetComponent<Engine::Rigidbody>()->isKinematic());
            EXPECT_FALSE(shard->gameObject()->GetComponent<Engine::Collider>()->enabled());
        }
    }
    EXPECT_FALSE(pane->Broken());
    // Back to the value set before the enable, not the 0 the shot left; on the next enable it
    // selects four stages again.
    EXPECT_EQ(pane->HitPoints(), 4.0f);
    EXPECT_TRUE(pane->gameObject()->GetComponent<Engine::MeshRenderer>()->enabled());

    isle->SetActive(true);
    EXPECT_TRUE(pane->gameObject()->GetComponent<Engine::Collider>()->enabled());
    EXPECT_EQ(Selected().size(), 4u);
    Shoot();
    EXPECT_TRUE(pane->Broken());
    // The counter runs on over both lives of the pane, one shattering in each.
    EXPECT_EQ(destroyed, 2);
}

TEST_F(BreakableTest, AnEmptyBranchLeavesNothingToBreakAndSaysSo) {
    // One branch is present but lists no models, so the selection stays empty whatever the hit
    // points.
    pane->FractureDetailsList = {FractureDetails{}};
    EnableWith(3);
    pane->BreakFunction({0, 0, 0});
    pane->BreakFunction({0, 0, 0});
    EXPECT_EQ(console.On(LogChannel::Warning).size(), 0u);
    auto errors = console.On(LogChannel::Error);
    // Each of the two calls reports the error, unlike a shattered pane, where a further call does
    // nothing. The count compares whole messages, so the text must match exactly.
    EXPECT_EQ(std::count(errors.begin(), errors.end(),
                         "[BreakableObstacleBehaviour] [Break]: _selectedFractures is empty! HALT"),
              2);
}

} // namespace
