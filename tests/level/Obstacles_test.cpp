/*
 * Checks how an island shares hit points and rewards among its obstacles, and how a single
 * obstacle takes hits, breaks and comes back. The island tests generate a prefab as JSON, load it
 * and compare the figures it computes with worked ones. The obstacle tests fire real physics
 * bullets and count the hit and destroy events, so their results appear only after frames have
 * been stepped. Fire power and player level come from the shared player data, which a test sets
 * before the step that uses them.
 */
#include <string>
#include <vector>

#include "LevelTest.h"
#include "core/data/GameConfig.h"
#include "level/ObstacleIslandBehaviour.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

using namespace Game::Scripts;
using Engine::LogChannel;

namespace {

// One obstacle entry of a generated island. The defaults let a case write {1} for an ordinary
// obstacle of effect 1.
struct Entry {
    float effect;
    bool oneHit = false;
    bool redundant = false;
};

/// An island prefab with one plain obstacle per entry, named O0, O1, ...
std::string IslandPrefab(const std::vector<Entry>& entries) {
    // Both lists grow in the same loop so that they stay in step: entry i refers to Obstacles/Oi,
    // and child Oi is created under the Obstacles node. A name present in one list only would
    // leave a reference with no target.
    std::string list, children;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        std::string name = "O" + std::to_string(i);
        list += (i ? ", " : "") + std::string(R"({"Obstacle": "Obstacles/)") + name + R"(", "Effect": )" +
                std::to_string(entries[i].effect) + R"(, "DestroyWithOneHit": )" +
                (entries[i].oneHit ? "true" : "false") + R"(, "Redundant": )" +
                (entries[i].redundant ? "true" : "false") + "}";
        children += (i ? ", " : "") + std::string(R"({"name": ")") + name +
                    R"(", "components": [{"type": "ObstacleBehaviour"}]})";
    }
    // The 4 given here as _sumOfHitPoints is the factor the tests expect in rewards: an effect of
    // 3 gives a reward factor of 12. The hit points handed out follow the number of entries and
    // the factor passed to Initialize instead.
    return R"({"objects": [{"name": "Isle", "components": [{"type": "ObstacleIslandBehaviour", "fields": {
        "_sumOfHitPoints": 4, "_obstacles": [)" +
           list + R"(]}}], "children": [{"name": "Obstacles", "children": [)" + children + "]}]}]}";
}

// One case: the entries, the factor given to Initialize, the hit points expected in entry order,
// and how many errors are logged. The text in what becomes part of the test's name, so it must
// hold only letters, digits and underscores.
struct Distribution {
    const char* what;
    std::vector<Entry> entries;
    float factor;
    std::vector<float> hitPoints;
    int errors;
};

// LevelTest is already a gtest fixture, so the parameter is mixed in through WithParamInterface
// rather than TestWithParam, which would bring in a second Test base.
class IslandHitPoints : public LevelTests::LevelTest, public ::testing::WithParamInterface<Distribution> {};

TEST_P(IslandHitPoints, AreSharedByEffectWithTiesToEven) {
    const Distribution& d = GetParam();
    UseWrittenAssets();
    Write("islands/Isle.prefab", IslandPrefab(d.entries));
    auto* island = Engine::Instantiate(Engine::Resources::Load<Engine::GameObject>("islands/Isle"))
                       ->GetComponent<ObstacleIslandBehaviour>();
    // Set before Initialize because the error text quotes the player level, and the check below
    // expects 7.
    PlayerData::Instance().SetPlayerLevel(7);
    island->Initialize(d.factor);
    std::vector<float> hitPoints;
    for (const auto& entry : island->Obstacles()) {
        hitPoints.push_back(entry.Obstacle->HitPoints());
        // Exact comparison works here because the effects used are 0, 1 and 3, whose products with
        // 4 are exact floats.
        EXPECT_EQ(entry.Obstacle->RewardFactor(), entry.Effect * 4);
    }
    EXPECT_EQ(hitPoints, d.hitPoints);
    auto errors = console.On(LogChannel::Error);
    EXPECT_EQ(static_cast<int>(errors.size()), d.errors);
    if (!errors.empty()) {
        // In both cases that log errors, O0 is an ordinary entry with a zero share, so its message
        // comes first.
        EXPECT_EQ(errors.front(), "[ObstacleIslandBehaviour] : Island: Isle Obstacle: O0 has 0 hitPoints at "
                                  "PlayerLevel: 7");
    }
}

// The total is the number of entries times the factor, rounded, and is then split by effect.
// Effects 1 and 3 at factor 4 give 2 × 4 = 8, split into 8 × 1/4 = 2 and 8 × 3/4 = 6. Three
// entries at 0.1 give 0.3, which rounds to 0, so each share is raised to 1 and logged. With all
// effects zero the one-hit entry gets its 1 without an error, which leaves two.
INSTANTIATE_TEST_SUITE_P(Cases, IslandHitPoints,
                         ::testing::Values(
                             // RoundToInt(10) = 10, then RoundToInt(2.5) = 2 each: 8 in all.
                             Distribution{"TiesGoToEven", {{1}, {1}, {1}, {1}}, 2.5f, {2, 2, 2, 2}, 0},
                             Distribution{"SharesFollowTheEffects", {{1}, {3}}, 4, {2, 6}, 0},
                             // The one-hit entry counts in N and E: total 6, the others get 6 × 1/3 = 2.
                             Distribution{"OneHitEntriesGetOne", {{1, true}, {1}, {1}}, 2, {1, 2, 2}, 0},
                             Distribution{
                                 "ZeroSharesAreLoggedAndBecomeOne", {{1}, {1}, {1}}, 0.1f, {1, 1, 1}, 3},
                             Distribution{"AllEffectsZero", {{0}, {0, true}, {0}}, 3, {1, 1, 1}, 2}),
                         [](const auto& info) { return std::string(info.param.what); });

using IslandSums = LevelTests::LevelTest;

TEST_F(IslandSums, LeaveRedundantEntriesOut) {
    UseWrittenAssets();
    // The third entry is the redundant one. Counting it or not separates 3.5 from 3 in the effect
    // and 3 from 2 in the count.
    Write("islands/Isle.prefab", IslandPrefab({{1, true}, {2}, {0.5f, false, true}}));
    auto* island =
        Engine::Resources::Load<Engine::GameObject>("islands/Isle")->GetComponent<ObstacleIslandBehaviour>();
    EXPECT_FLOAT_EQ(island->GetSumOfRewardFactor(), (1 + 2) * 4);
    EXPECT_FLOAT_EQ(island->GetTotalEffect(true), 3.5f);
    EXPECT_FLOAT_EQ(island->GetTotalEffect(false), 3);
    EXPECT_EQ(island->GetTotalGlassCount(true), 3);
    EXPECT_EQ(island->GetTotalGlassCount(false), 2);
    EXPECT_EQ(island->GetRedundantObstacleCount(), 1);
    // True here because the first entry is destroyed with one hit; the island without entries
    // below answers false.
    EXPECT_TRUE(island->FirstObstacleIsLaser());

    Write("islands/Empty.prefab", IslandPrefab({}));
    auto* empty =
        Engine::Resources::Load<Engine::GameObject>("islands/Empty")->GetComponent<ObstacleIslandBehaviour>();
    EXPECT_FALSE(empty->FirstObstacleIsLaser());
    // With no entries both the count and the effect total are zero, and Initialize must get
    // through that without logging.
    empty->Initialize(5);
    EXPECT_TRUE(console.On(LogChannel::Error).empty());
}

/// A plain obstacle 1 unit cube at the origin, and bullets fired at it along +z.
class PlainObstacleTest : public LevelTests::LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        Engine::GameObject* object = Engine::GameObject::Create("Steel");
        object->AddComponent<Engine::BoxCollider>();
        obstacle = object->AddComponent<ObstacleBehaviour>();
        ObstacleBehaviour::ObstacleHit.Add([this](ObstacleBehaviour*, Engine::Collider*) { ++hits; });
        ObstacleBehaviour::ObstacleDestroyed.Add([this](ObstacleBehaviour* o, Engine::Collider* by) {
            ++destroyed;
            destroyedBy = by;
            // The listener compares with the fixture's field, so a test that swaps in another
            // obstacle has to update that field before anything breaks.
            EXPECT_EQ(o, obstacle);
        });
    }

    Engine::SphereCollider* Fire(float x) {
        Engine::GameObject* bullet = Engine::GameObject::Create("Bullet");
        // The bullet's front starts at z -0.7, 0.2 short of the cube's face at -0.5. It therefore
        // begins clear of the obstacle and has to travel to hit it.
        bullet->transform()->SetPosition({x, 0, -0.8f});
        auto* collider = bullet->AddComponent<Engine::SphereCollider>();
        collider->SetRadius(0.1f);
        auto* body = bullet->AddComponent<Engine::Rigidbody>();
        // Without gravity the bullet keeps its height and flies straight at the cube.
        body->SetUseGravity(false);
        body->SetVelocity({0, 0, 30});
        return collider;
    }

    ObstacleBehaviour* obstacle = nullptr;
    int hits = 0;
    int destroyed = 0;
    Engine::Collider* destroyedBy = nullptr;
};

TEST_F(PlainObstacleTest, ManyBulletsInOneStepDestroyItOnceAndLaterHitsAreIgnored) {
    PlayerData::Instance().SetFirePower(2); // 2 × PowerFactor 0.1 per hit
    obstacle->Initialize(1, 3);
    // Overrides the value from Initialize. At 0.2 per hit, 0.3 falls to 0.1 and then to -0.1, so
    // the second hit destroys it and the other three are ignored.
    obstacle->SetHitPoints(0.3f);
    std::vector<Engine::SphereCollider*> bullets;
    for (float x : {-0.4f, -0.2f, 0.0f, 0.2f, 0.4f})
        bullets.push_back(Fire(x));
    StepFrames(2); // all five touch it in the second step
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(hits, 2) << "the hit that destroys it counts, the ones after it do not";
    EXPECT_TRUE(obstacle->Destroyed());
    EXPECT_NEAR(obstacle->HitPoints(), -0.1f, 1e-6f);
    // Which of the five bullets lands the second hit is left open; it only has to be one of them,
    // and the same one that LastHitBy reports.
    EXPECT_NE(std::find(bullets.begin(), bullets.end(), destroyedBy), bullets.end());
    EXPECT_EQ(obstacle->LastHitBy(), destroyedBy);

    Fire(0.1f);
    StepFrames(3);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(hits, 2);
    EXPECT_NEAR(obstacle->HitPoints(), -0.1f, 1e-6f);

    // Enabling it again (a pooled island coming back) makes it count again.
    obstacle->SetEnabled(false);
    // The destroyed mark is cleared by the enable, so the component has to be switched off first
    // for this to take effect.
    obstacle->SetEnabled(true);
    EXPECT_FALSE(obstacle->Destroyed());
}

TEST_F(PlainObstacleTest, TheDefaultBreakActionRemovesTheObjectAndTheTextShowsTheEnableValue) {
    UseWrittenAssets();
    Write("prefabs/Steel.prefab", R"({"objects": [{"name": "Steel", "components": [
        {"type": "BoxCollider"},
        {"type": "ObstacleBehaviour", "fields": {"_useDefaultBreakAction": true, "_hitPoints": 7.5, "_hitPointsText": "Text"}}],
      "children": [{"name": "Text", "components": [{"type": "WorldText"}]}]}]})");
    // The fixture's own cube sits at the origin too. It is removed at once so that the bullet can
    // only meet the one from the prefab.
    Engine::Object::DestroyImmediate(obstacle->gameObject());
    Engine::GameObject* steel =
        Engine::Instantiate(Engine::Resources::Load<Engine::GameObject>("prefabs/Steel"));
    obstacle = steel->GetComponent<ObstacleBehaviour>();
    Engine::WorldText* text = obstacle->HitPointsText();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "7.5");
    obstacle->Initialize(1, 1);
    EXPECT_EQ(text->text(), "7.5") << "the text shows the value of the enable";
    EXPECT_TRUE(text->gameObject()->activeSelf());

    // These references turn false once their object is destroyed, which lets the test ask about
    // the obstacle after its removal; the raw pointers could not be used for that.
    Engine::Ref<Engine::GameObject> alive = steel;
    Engine::Ref<Engine::WorldText> shown = text;
    Fire(0);
    // No step has run since the shot, so the new power applies to it: 10 × 0.1 = 1 in a single
    // hit, enough to break the obstacle.
    PlayerData::Instance().SetFirePower(10);
    StepFrames(2);
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(alive) << "removed at the end of the frame, not pooled";
    EXPECT_FALSE(shown) << "its text goes with it";
}

} // namespace
