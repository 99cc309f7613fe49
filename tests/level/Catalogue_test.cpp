/*
 * Checks the shipped island catalogue and the levels built from it, using the real game scene. The
 * fixture loads every island template and initializes the generator before a test starts, and its
 * Build sets a player level, starts or resets the scene and steps frames until the generator
 * reports a finished level. Two tests inspect the templates without building anything. The others
 * compare built levels as lists of island name, position and hit points, to show that a level
 * repeats exactly, that old islands go back to their pools, and that a played level is restored.
 */
#include <map>
#include <set>
#include <string>
#include <vector>

#include "CatalogueTest.h"
#include "core/session/GameStateEvents.h"
#include "level/AssetLoader.h"
#include "level/BreakableObstacleBehaviour.h"
#include "level/CylinderBehaviour.h"
#include "level/GOState.h"
#include "level/GameController.h"
#include "level/IrregularMovingObjectBehaviour.h"
#include "level/IslandsCollection.h"
#include "level/LaserEmitterBehaviour.h"
#include "level/LevelGenerationController.h"
#include "level/MetallicWallBehaviour.h"
#include "level/MovingObjectBehaviour.h"
#include "level/ObstacleTriggerBehaviour.h"
#include "level/PositionRandomizerBehaviour.h"
#include "level/SceneController.h"
#include "level/ThrownBlockBehaviour.h"
#include "platform/assets/SceneManager.h"
#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"
#include "runtime/pool/TovObjectPoolManager.h"

using namespace Game::Scripts;
using LevelTests::CatalogueTest;
using LevelTests::Placed;
using Tovane::Pooling::TovObjectPoolManager;

namespace {

TEST_F(CatalogueTest, TwentyIslandsOverFiveDifficultiesLoadWithTheirPoolsAndFractureBranches) {
    auto* collection = Engine::Resources::Load<IslandsCollection>("islands/IslandsCollection");
    ASSERT_NE(collection, nullptr);
    std::set<std::string> kinds;
    for (int difficulty = 1; difficulty <= 5; ++difficulty) {
        // The catalogue answers null for a difficulty it does not hold, as the check with 6 at the
        // end shows, so the pointer is tested before use.
        const auto* islands = collection->Islands(difficulty);
        ASSERT_NE(islands, nullptr) << difficulty;
        EXPECT_EQ(islands->size(), 4u);
        for (const auto& info : *islands) {
            ASSERT_NE(info->Island(), nullptr) << info->name();
            EXPECT_EQ(info->Island()->Difficulty(), difficulty);
            // No level has been built yet, so the one instance in the pool of each template comes
            // from the fixture's set-up.
            EXPECT_EQ(TovObjectPoolManager::CountPooled(info->Island()), 1);
            EXPECT_TRUE(info->Island()->Volume()->isTrigger());
            for (const auto& entry : info->Island()->Obstacles()) {
                ASSERT_NE(entry.Obstacle, nullptr);
                EXPECT_EQ(entry.Obstacle->gameObject()->tag(), "Obstacle");
                // Only breakable obstacles have fracture branches; the others are noted as plain
                // and skip those checks.
                auto* breakable = dynamic_cast<BreakableObstacleBehaviour*>(entry.Obstacle.get());
                kinds.insert(breakable ? "breakable" : "plain");
                if (!breakable) continue;
                // Both branches are checked model by model, and each model must have 6 to 12 child
                // pieces.
                ASSERT_EQ(breakable->FractureDetailsList.size(), 2u);
                for (const auto& branch : breakable->FractureDetailsList)
                    for (const auto& model : branch.FracturedModels) {
                        ASSERT_NE(model, nullptr);
                        EXPECT_GE(model->transform()->childCount(), 6);
                        EXPECT_LE(model->transform()->childCount(), 12);
                    }
            }
        }
    }
    EXPECT_EQ(kinds, (std::set<std::string>{"breakable", "plain"}));

    // Every obstacle kind of the game appears in some island.
    std::set<std::string> hazards;
    // A generic lambda, so one helper takes a pointer to any component type. A null adds nothing,
    // and the set drops repeats from several islands.
    auto note = [&](auto* component, const char* kind) {
        if (component) hazards.insert(kind);
    };
    for (int difficulty = 1; difficulty <= 5; ++difficulty)
        for (const auto& info : *collection->Islands(difficulty)) {
            Engine::GameObject* root = info->Island()->gameObject();
            note(root->GetComponentInChildren<LaserEmitterBehaviour>(true), "laser");
            note(root->GetComponentInChildren<MovingObjectBehaviour>(true), "swaying");
            note(root->GetComponentInChildren<IrregularMovingObjectBehaviour>(true), "stepping");
            note(root->GetComponentInChildren<ThrownBlockBehaviour>(true), "thrown");
            note(root->GetComponentInChildren<ObstacleTriggerBehaviour>(true), "trigger");
            note(root->GetComponentInChildren<CylinderBehaviour>(true), "cylinder");
            note(root->GetComponentInChildren<MetallicWallBehaviour>(true), "metal");
            note(root->GetComponentInChildren<PositionRandomizerBehaviour>(true), "randomizer");
            note(root->GetComponentInChildren<GOState>(true), "snapshot");
            // The easiest islands must not contain swaying obstacles at all.
            if (difficulty == 1) {
                EXPECT_EQ(root->GetComponentInChildren<MovingObjectBehaviour>(true), nullptr);
            }
        }
    EXPECT_EQ(hazards, (std::set<std::string>{"laser", "swaying", "stepping", "thrown", "trigger", "cylinder",
                                              "metal", "randomizer", "snapshot"}));
    EXPECT_EQ(collection->Islands(6), nullptr);
}

/// Whether an object draws: a renderer with a material on it or on its Look child.
bool Drawn(const Engine::GameObject& object) {
    auto* renderer = object.GetComponent<Engine::Renderer>();
    // The Look child is tried only when the object has no renderer of its own. A renderer without
    // a material counts as not drawn, and Look is not asked then.
    if (!renderer)
        if (Engine::Transform* look = object.transform()->Find("Look"))
            renderer = look->gameObject()->GetComponent<Engine::Renderer>();
    return renderer && renderer->sharedMaterial();
}

TEST_F(CatalogueTest, EverySolidPartOfEveryIslandIsDrawnWithARoleMaterial) {
    for (const auto& info : generator->ObstacleIslandMetaList) {
        ASSERT_NE(info->Island(), nullptr);
        std::vector<Engine::Collider*> colliders;
        info->Island()->gameObject()->GetComponentsInChildren<Engine::Collider>(colliders, true);
        int solids = 0;
        for (Engine::Collider* collider : colliders) {
            // Triggers are left out because they need no look, except on layer 12, where they are
            // counted and must be drawn like solid parts.
            if (collider->isTrigger() && collider->gameObject()->layer() != 12) continue; // beams show
            ++solids;
            EXPECT_TRUE(Drawn(*collider->gameObject()))
                << info->name() << ": " << collider->gameObject()->name() << " has no look";
        }
        // Guards against a loop that passes because it found little to check: each island must
        // have at least seven such parts.
        EXPECT_GT(solids, 6) << info->name();
        EXPECT_TRUE(Drawn(*info->Island()->transform()->Find("Ground")->gameObject())) << info->name();
    }
}

TEST_F(CatalogueTest, ALevelIsTheSameEveryTimeItIsBuiltAndAnotherLevelIsNot) {
    // The first Build initializes the scene and later ones reset it, so the comparison below also
    // shows that a reset level equals a fresh one.
    std::vector<Placed> first = Build(12);
    ASSERT_EQ(first.size(), 8u);
    EXPECT_EQ(last.SpawnedIslandCount, 8);
    EXPECT_EQ(last.DifficultyCap, 3);
    EXPECT_GT(last.TotalFactor, 0.0f);
    // A copy is needed because the next finished build overwrites last.
    LevelGenerationParams firstParams = last;

    std::vector<Placed> again = Build(12);
    // Names, positions and hit points are compared exactly, without tolerance, so the build must
    // repeat the same arithmetic from the same seed.
    EXPECT_EQ(again, first);
    EXPECT_EQ(last.TotalFactor, firstParams.TotalFactor);

    std::vector<Placed> other = Build(13);
    EXPECT_NE(other, first);

    // Islands go forward without overlapping, and the end volume sits behind the last one.
    for (std::size_t i = 1; i < other.size(); ++i)
        EXPECT_GT(other[i].z, other[i - 1].z + 12 * 0.8f);
    // The last of the generated islands is the farthest one, which the loop above has just shown.
    EXPECT_GT(game->GetSceneInfo().LevelEndVolume()->transform()->position().z, other.back().z);
    for (const auto& island : generator->GeneratedIslands)
        EXPECT_LE(island->Difficulty(), 3);
}

TEST_F(CatalogueTest, RebuildingReturnsEveryOldIslandToItsPool) {
    Build(20);
    // Copied before the second build, which replaces the contents of GeneratedIslands.
    std::vector<Engine::Ref<ObstacleIslandBehaviour>> old = generator->GeneratedIslands;
    Build(21);
    int spawned = 0, pooled = 0;
    for (const auto& info : generator->ObstacleIslandMetaList) {
        spawned += TovObjectPoolManager::CountSpawned(info->Island());
        pooled += TovObjectPoolManager::CountPooled(info->Island());
    }
    // Only the islands of the second level may still be out of their pools; without the return of
    // the first level there would be 16.
    EXPECT_EQ(spawned, 8);
    EXPECT_EQ(generator->RemainingIslandCount(), 8);
    std::vector<Engine::GameObject*> now;
    for (const auto& island : generator->GeneratedIslands)
        now.push_back(island->gameObject());
    for (const auto& island : old) {
        ASSERT_NE(island, nullptr) << "pooled islands are never destroyed";
        // The second level may take an instance that the first one gave back. Such an island is
        // rightly active, so only those not reused have to be inactive.
        bool reused = std::find(now.begin(), now.end(), island->gameObject()) != now.end();
        EXPECT_TRUE(reused || !island->gameObject()->activeInHierarchy());
    }
    // Twenty templates start with one pooled instance each, and eight spawned islands leave at
    // least 12. The bound is not an equality, because a pool may hold more than one instance.
    EXPECT_GE(pooled, 20 - 8);
}

TEST_F(CatalogueTest, AHardLevelPlaysAndComesBackAsBuiltAfterTheRun) {
    std::vector<Placed> built = Build(40);
    ASSERT_EQ(last.DifficultyCap, 5);
    // Kept flat, by island and then by obstacle. Both later walks must use that order, since they
    // match positions by index.
    std::vector<glm::vec3> before;
    for (const auto& island : generator->GeneratedIslands)
        for (const auto& entry : island->Obstacles())
            before.push_back(entry.Obstacle->transform()->localPosition());

    // Current and the event are separate, so the state is set first; a listener that reads Current
    // during the event then sees the new state.
    GameStateEvents::Current = GameState::Playing;
    GameStateEvents::GameStateChanged.Raise(GameState::Idle, GameState::Playing);
    RunFor(3);
    int moved = 0;
    std::size_t k = 0;
    for (const auto& island : generator->GeneratedIslands)
        for (const auto& entry : island->Obstacles())
            moved += glm::length(entry.Obstacle->transform()->localPosition() - before[k++]) > 0.1f;
    EXPECT_GT(moved, 0) << "the hazards moved during the run";
    GameStateEvents::Current = GameState::Idle;
    GameStateEvents::GameStateChanged.Raise(GameState::Playing, GameState::Idle); // the scene rebuilds
    // Going idle starts the rebuild without the help of Build, so the wait is repeated here. Build
    // already counted one level, and the rebuild makes it two.
    for (int frame = 0; frame < 100 && generated < 2; ++frame)
        StepFrames(1);
    ASSERT_EQ(generated, 2);
    // The streamed front() is evaluated only when the expectation fails, and then the list has at
    // least one entry.
    EXPECT_TRUE(console.On(Engine::LogChannel::Error).empty())
        << console.On(Engine::LogChannel::Error).front();
    EXPECT_TRUE(console.On(Engine::LogChannel::Exception).empty());

    // Read by hand in the form Build returns, because calling Build would rebuild the level again
    // and hide what the run left behind.
    std::vector<Placed> again;
    std::vector<glm::vec3> after;
    for (const auto& island : generator->GeneratedIslands) {
        Placed placed{island->gameObject()->name(), island->transform()->position().z, {}};
        for (const auto& entry : island->Obstacles()) {
            placed.hitPoints.push_back(entry.Obstacle->HitPoints());
            after.push_back(entry.Obstacle->transform()->localPosition());
        }
        again.push_back(placed);
    }
    EXPECT_EQ(again, built);
    // An ASSERT, because the loop below indexes both lists with one counter.
    ASSERT_EQ(after.size(), before.size());
    // Positions may differ by up to 0.001 after moving and being put back, far below the 0.1 that
    // counted as movement above.
    for (std::size_t i = 0; i < after.size(); ++i)
        EXPECT_NEAR(glm::length(after[i] - before[i]), 0.0f, 1e-3f)
            << "obstacle " << i << " is back in place";
}

} // namespace
