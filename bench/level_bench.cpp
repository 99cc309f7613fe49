// Level building and one frame of a level in play (logic and physics), with the raw Bullet step of
// the same bodies beside it. Each reports heap allocations.
#include <memory>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "AllocationCounter.h"
#include "core/data/PlayerData.h"
#include "core/session/GameStateEvents.h"
#include "core/stats/PlayerStats.h"
#include "core/stats/TempStats.h"
#include "level/AssetLoader.h"
#include "level/BreakableObstacleBehaviour.h"
#include "level/GameController.h"
#include "level/LevelGenerationController.h"
#include "level/SceneController.h"
#include "platform/assets/SceneManager.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Loop.h"
#include "platform/core/Scene.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

using namespace Engine;
using namespace Game::Scripts;

namespace {

// Times the building of a level, then twenty frames of a level in play, then twenty steps of a
// bare Bullet world that holds copies of the same bodies. GameEngine brings up the loop and the
// scene. LevelInPlay replays a level on it until its targets break, which gives both frame
// measurements the same starting moment, and RawWorld copies the bodies from there. Player data
// and game state are global, so a level, fire power or state that is set stays set for what runs
// later.
constexpr int PlayerLayer = 8, BulletLayer = 9, ObstacleLayer = 10, TriggerLayer = 11, BeamLayer = 12,
              ShardLayer = 13;

/// The game's layer rules: bullets pass the player, triggers, beams and shards; shards meet only
/// the floor.
void IgnoreGameLayerPairs() {
    // The list holds the bullet layer itself, so bullets pass each other too. The obstacle layer
    // is left out, so bullets can still hit the breakables.
    for (int layer : {PlayerLayer, BulletLayer, TriggerLayer, BeamLayer, ShardLayer})
        Physics::IgnoreLayerCollision(BulletLayer, layer);
    // The pair of shards and bullets is missing here because the loop above has already set it.
    for (int layer : {PlayerLayer, ObstacleLayer, TriggerLayer, BeamLayer, ShardLayer})
        Physics::IgnoreLayerCollision(ShardLayer, layer);
}

/// The game scene of assets/ with every island template loaded, on the manual clock.
class GameEngine {
public:
    GameEngine() {
        auto clock = std::make_unique<ManualClock>();
        _clock = clock.get();
        Loop::Create(std::move(clock));
        IgnoreGameLayerPairs();
        Tovane::Plugins::TovStats::PlayerStats::Initialize(PlayerData::Instance().Stats);
        Tovane::Plugins::TovStats::TempStats::Initialize(PlayerData::Instance().TmpStats);
        SceneManager::LoadScene("Game");
        game = GameController::Instance();
        generator = game->LevelGenerator();
        std::vector<IAssetContainer*> containers;
        for (const auto& info : generator->ObstacleIslandMetaList)
            containers.push_back(info.get());
        AssetLoader::Instance()->LoadAssetsSync(containers);
        generator->Initialize();
        // Build waits on this count. The handler keeps the address of this object, so the engine
        // must not be moved or copied.
        generator->LevelGenerated.Add([this](const LevelGenerationParams&) { ++generated; });
    }
    ~GameEngine() {
        // Members are destroyed after this body, so the scene is disposed of by hand while the
        // loop still exists.
        scene.Dispose();
        Loop::Shutdown();
    }

    void Step() {
        _clock->Advance(0.02);
        Loop::Instance().RunFrame();
    }
    /// Builds the level of this player level; returns the frames it took.
    int Build(int playerLevel) {
        PlayerData::Instance().SetPlayerLevel(playerLevel);
        // Read before the build starts, so a level that is finished inside Initialize or
        // ResetScene still counts, and the result is then 0 frames.
        const int before = generated;
        // The first build sets the scene controller up; later ones reset it and reuse what is
        // there.
        if (!_initialized) {
            scene.Initialize(generator, &game->GetSceneInfo());
            _initialized = true;
        } else {
            scene.ResetScene();
        }
        int frames = 0;
        while (generated == before) {
            Step();
            ++frames;
        }
        return frames;
    }

    GameController* game = nullptr;
    LevelGenerationController* generator = nullptr;
    SceneController scene;
    int generated = 0;

private:
    ManualClock* _clock;
    bool _initialized = false;
};

void BM_LevelBuild(benchmark::State& state) {
    GameEngine engine;
    // Takes the one-time Initialize path before the timing starts, so the timed builds all go
    // through ResetScene.
    engine.Build(40);
    int level = 40;
    int frames = 0;
    const std::size_t allocations = Bench::AllocationCount();
    // The level is tested before it is raised: 40 is even and builds 40, 41 is odd and builds 41,
    // and so on in turn.
    for (auto _ : state)
        frames += engine.Build(level++ % 2 ? 41 : 40);
    const double builds = static_cast<double>(state.iterations());
    state.counters["frames"] = frames / builds;
    // An inverted rate is time per frame: 100 frames in 0.5 s are shown as 5 ms.
    state.counters["per_frame"] =
        benchmark::Counter(frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_build"] = static_cast<double>(Bench::AllocationCount() - allocations) / builds;
}
BENCHMARK(BM_LevelBuild)->Unit(benchmark::kMillisecond);

/// Keeps a bullet in flight: back to its start when it has flown past its mark.
class BulletLoop : public Behaviour {
public:
    glm::vec3 start{0.0f};
    glm::vec3 velocity{0.0f};
    void FixedUpdate() override {
        // Both conditions must hold for the bullet to fly on; passing the mark or falling to -2
        // sends it back.
        if (transform()->position().z < start.z + 14 && transform()->position().y > -2) return;
        transform()->SetPosition(start);
        // Gravity and hits have changed the velocity by now, so it is restored along with the
        // position.
        GetComponent<Rigidbody>()->SetVelocity(velocity);
    }
};

/// Frames timed from the moment both targets have shattered.
constexpr int FramesTimed = 20;

/// A hard level in play: 20 bullets in flight at two breakables, replayed from a fresh build of
/// the same level until both have shattered, so every replay after the first runs on warm pools.
class LevelInPlay {
public:
    LevelInPlay() {
        PlayerData::Instance().SetFirePower(1000);
        for (int i = 0; i < 20; ++i) {
            auto* bullet = GameObject::Create("Bullet");
            bullet->SetLayer(BulletLayer);
            _loops.push_back(bullet->AddComponent<BulletLoop>());
            bullet->AddComponent<SphereCollider>()->SetRadius(0.1f);
            bullet->AddComponent<Rigidbody>()->SetMass(0.05f);
        }
        Replay();
    }

    /// Builds the level again, aims the bullets and plays until both targets are broken.
    void Replay() {
        // The build runs in the idle state. Current is set to Playing before the event is raised,
        // so handlers that read it see the new state.
        GameStateEvents::Current = GameState::Idle;
        engine.Build(40);
        GameStateEvents::Current = GameState::Playing;
        GameStateEvents::GameStateChanged.Raise(GameState::Idle, GameState::Playing);
        std::vector<BreakableObstacleBehaviour*> breakables;
        for (const auto& island : engine.generator->GeneratedIslands)
            island->gameObject()->GetComponentsInChildren<BreakableObstacleBehaviour>(breakables);
        for (std::size_t i = 0; i < _loops.size(); ++i) {
            // Even bullets aim at the first breakable and odd ones at the second, so the built
            // level must hold at least two.
            const glm::vec3 aim = breakables[i % 2]->transform()->position();
            BulletLoop& loop = *_loops[i];
            // The bullets form five columns from -0.4 to 0.4, each bullet 0.3 further back than
            // the one before. Bullet 7 starts at x offset 0 and z offset -8.1. At speed 30 the
            // nearest has 6 units to cover, about 0.2 s, and the last 11.7, about 0.4 s, so the
            // hits do not all fall in one frame.
            loop.start = aim + glm::vec3(0.2f * static_cast<float>(i % 5) - 0.4f, 0.3f,
                                         -6 - 0.3f * static_cast<float>(i));
            loop.velocity = {0, 2, 30};
            loop.transform()->SetPosition(loop.start);
            loop.GetComponent<Rigidbody>()->SetVelocity(loop.velocity);
        }
        shattered = 0;
        // Stops in the frame that breaks the second target, or after 100 frames, which is 2 s of
        // game time. The sum is taken afresh each frame, so it stays below 2 when a target has
        // survived.
        for (int frame = 0; frame < 100 && shattered < 2; ++frame) {
            engine.Step();
            shattered = breakables[0]->Broken() + breakables[1]->Broken();
        }
    }

    GameEngine engine;
    int shattered = 0;

private:
    std::vector<BulletLoop*> _loops;
};

void BM_LevelFrameInPlay(benchmark::State& state) {
    LevelInPlay play;
    std::size_t allocations = 0;
    int shattered = 0;
    for (auto _ : state) {
        state.PauseTiming();
        play.Replay();
        shattered += play.shattered;
        // Read after the replay, so the allocations of building and aiming are left out.
        const std::size_t before = Bench::AllocationCount();
        state.ResumeTiming();
        for (int i = 0; i < FramesTimed; ++i)
            play.engine.Step();
        allocations += Bench::AllocationCount() - before;
    }
    const double frames = static_cast<double>(state.iterations()) * FramesTimed;
    // The counter multiplies the 20 frames by the iterations before it divides by the time, then
    // inverts: 10 iterations in 0.4 s are 200 frames, or 2 ms each.
    state.counters["per_frame"] = benchmark::Counter(
        FramesTimed, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    // An average of 2 means that both targets broke in each replay.
    state.counters["shattered"] = shattered / static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
}
BENCHMARK(BM_LevelFrameInPlay)->Unit(benchmark::kMillisecond);

/// The pairs a plain Bullet program hands on: those the filter masks allow, never two static
/// objects nor a shapeless one (a shard whose collider is off), and with a dynamic side or a trigger.
struct PlainPairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        // Each side's group must be in the other side's mask; one refusal is enough to drop the
        // pair.
        if (!(proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) ||
            !(proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask))
            return false;
        const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
        if (a->isStaticObject() && b->isStaticObject()) return false;
        if (a->getCollisionShape()->getShapeType() == EMPTY_SHAPE_PROXYTYPE ||
            b->getCollisionShape()->getShapeType() == EMPTY_SHAPE_PROXYTYPE)
            return false;
        // Two bodies that are static or kinematic pass only if one of them has no contact
        // response. A kinematic body against a static trigger is kept, and against a solid floor
        // it is dropped.
        return !a->isStaticOrKinematicObject() || !b->isStaticOrKinematicObject() ||
               !a->hasContactResponse() || !b->hasContactResponse();
    }
};

/// The same bodies in a plain Bullet world: a copy of every object of the engine's world with its
/// shape, pose, filter, mass, velocity, damping and continuous collision settings. Bullets that fly
/// past their mark start again, as in the engine.
class RawWorld {
public:
    // Members are built in the order of their declaration, so the dispatcher, broadphase and
    // solver must stay declared above the world that takes their addresses.
    RawWorld() : _dispatcher(&_configuration), _world(&_dispatcher, &_broadphase, &_solver, &_configuration) {
        _broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&_filter);
        _world.setGravity(btVector3(0, -9.81f, 0));
        // With the threshold at 0, overlap of any depth is corrected by split impulse, which does
        // not add to the velocity of the bodies.
        _world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
        // Bounding boxes are then refreshed for active objects only, not for resting ones in each
        // step.
        _world.setForceUpdateAllAabbs(false);
    }
    ~RawWorld() {
        // The objects are declared after the world and would be freed first, so they are taken out
        // of it while both still exist.
        for (auto& object : _objects)
            _world.removeCollisionObject(object.get());
    }

    void Mirror(btDiscreteDynamicsWorld& engineWorld) {
        std::vector<BulletLoop*> loops = Scene::FindObjectsOfType<BulletLoop>();
        btCollisionObjectArray& objects = engineWorld.getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i) {
            const btCollisionObject& source = *objects[i];
            // The filter group and mask are stored in the broadphase proxy, not in the object, so
            // they are read from there.
            const btBroadphaseProxy* proxy = source.getBroadphaseHandle();
            if (const btRigidBody* body = btRigidBody::upcast(&source)) {
                btRigidBody* copy =
                    CopyBody(*body, proxy->m_collisionFilterGroup, proxy->m_collisionFilterMask);
                // The user pointer of an engine body is its Rigidbody component, which tells which
                // copies are bullets and need a restart in Step.
                for (BulletLoop* loop : loops)
                    if (source.getUserPointer() == loop->GetComponent<Rigidbody>())
                        _loops.push_back({copy, loop});
            } else {
                auto object = std::make_unique<btCollisionObject>();
                // The shape is shared, not copied. The engine's shapes must therefore outlive this
                // world.
                object->setCollisionShape(const_cast<btCollisionShape*>(source.getCollisionShape()));
                object->setWorldTransform(source.getWorldTransform());
                object->setCollisionFlags(source.getCollisionFlags());
                object->setFriction(source.getFriction());
                object->setRestitution(source.getRestitution());
                _world.addCollisionObject(object.get(), proxy->m_collisionFilterGroup,
                                          proxy->m_collisionFilterMask);
                // Forced, because the plain setter does not replace a state that disables
                // deactivation or simulation.
                object->forceActivationState(source.getActivationState());
                _objects.push_back(std::move(object));
            }
        }
    }

    void Step() {
        for (const auto& [body, loop] : _loops) {
            const btVector3& at = body->getWorldTransform().getOrigin();
            // The same test as in BulletLoop, made on the copied body; the two must stay alike for
            // the worlds to be comparable.
            if (at.z() < loop->start.z + 14 && at.y() > -2) continue;
            body->setWorldTransform(btTransform(body->getWorldTransform().getBasis(),
                                                btVector3(loop->start.x, loop->start.y, loop->start.z)));
            body->setLinearVelocity(btVector3(loop->velocity.x, loop->velocity.y, loop->velocity.z));
        }
        // With 0 substeps Bullet makes exactly one step of the given length, which matches the
        // 0.02 s that a game frame advances.
        _world.stepSimulation(0.02f, 0);
    }
    std::size_t count() const { return _objects.size(); }

private:
    btRigidBody* CopyBody(const btRigidBody& source, int group, int mask) {
        // Bullet keeps the inverse, with 0 for a body that forces cannot move. A bullet of mass
        // 0.05 is stored as 20 and comes back as 0.05.
        const btScalar mass = source.getInvMass() > 0 ? 1 / source.getInvMass() : 0;
        btRigidBody::btRigidBodyConstructionInfo info(
            mass, nullptr, const_cast<btCollisionShape*>(source.getCollisionShape()),
            source.getLocalInertia());
        auto copy = std::make_unique<btRigidBody>(info);
        copy->setWorldTransform(source.getWorldTransform());
        // Setting the world transform leaves the interpolation pose at the identity it was built
        // with, so it is set too.
        copy->setInterpolationWorldTransform(source.getWorldTransform());
        copy->setLinearVelocity(source.getLinearVelocity());
        copy->setAngularVelocity(source.getAngularVelocity());
        copy->setLinearFactor(source.getLinearFactor());
        copy->setAngularFactor(source.getAngularFactor());
        copy->setDamping(source.getLinearDamping(), source.getAngularDamping());
        copy->setFriction(source.getFriction());
        copy->setRestitution(source.getRestitution());
        copy->setCcdMotionThreshold(source.getCcdMotionThreshold());
        copy->setCcdSweptSphereRadius(source.getCcdSweptSphereRadius());
        // Must come before the body is added, because the world sorts static bodies from moving
        // ones by these flags at that point.
        copy->setCollisionFlags(source.getCollisionFlags());
        copy->setFlags(source.getFlags());
        _world.addRigidBody(copy.get(), group, mask);
        // Adding a body can overwrite its gravity with the world's and change its activation
        // state, so both are copied after it.
        copy->setGravity(source.getGravity());
        copy->forceActivationState(source.getActivationState());
        btRigidBody* raw = copy.get();
        _objects.push_back(std::move(copy));
        return raw;
    }

    btDefaultCollisionConfiguration _configuration;
    btCollisionDispatcher _dispatcher;
    btDbvtBroadphase _broadphase;
    btSequentialImpulseConstraintSolver _solver;
    btDiscreteDynamicsWorld _world;
    PlainPairFilter _filter;
    std::vector<std::unique_ptr<btCollisionObject>> _objects;
    std::vector<std::pair<btRigidBody*, BulletLoop*>> _loops;
};

void BM_RawBulletStepOfTheSameBodies(benchmark::State& state) {
    LevelInPlay play;
    std::size_t objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        play.Replay();
        auto raw = std::make_unique<RawWorld>();
        // Copies the state just after the targets broke, the same moment from which the game's own
        // frames are timed.
        raw->Mirror(Physics::world()->dynamics());
        objects = raw->count();
        state.ResumeTiming();
        for (int i = 0; i < FramesTimed; ++i)
            raw->Step();
        state.PauseTiming();
        // Destroyed before the next replay rebuilds the level whose shapes it borrows, and with
        // the timer stopped so that the teardown is not measured.
        raw.reset();
        state.ResumeTiming();
    }
    state.counters["per_step"] = benchmark::Counter(
        FramesTimed, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_RawBulletStepOfTheSameBodies)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
