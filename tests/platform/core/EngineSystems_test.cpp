/*
 * Tests what belongs to one engine's life and what must not leak into the next: module state, the
 * systems an engine owns and tween handles. It also checks that a frame survives a throwing
 * Update. The restart tests shut the Loop down and create another with a ManualClock, so a new
 * engine stands in place of the one the fixture started.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Behaviour.h"
#include "platform/core/Clock.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Loop.h"
#include "platform/net/HttpClient.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "support/EngineTest.h"

using namespace Engine;

namespace {

/// A module's process-wide state and its reset, as framework modules keep them.
int value = 0;
int resets = 0;
void ResetValue() {
    value = 0;
    ++resets;
}
// Registered once for the process, when the statics are built, and then run after each engine.
const ResetAfterEachEngine registration(&ResetValue);

class ResetAfterEachEngineTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Both are zeroed here because engines of earlier tests may already have run the reset.
        value = 0;
        resets = 0;
    }
    static void Restart() {
        Loop::Shutdown();
        Loop::Create(std::make_unique<ManualClock>());
    }
};

TEST_F(ResetAfterEachEngineTest, StateSetDuringALifeOrItsShutdownDoesNotReachTheNextEngine) {
    value = 1;
    // Sets the value during the shutdown itself, so the reset has to come after these handlers: 1,
    // then 2, then 0.
    loop().ShuttingDown.Add([] { value = 2; });
    Restart();
    EXPECT_EQ(value, 0);
    EXPECT_EQ(resets, 1);
    Restart();
    EXPECT_EQ(resets, 2) << "registered once, it runs after every engine";
}

TEST_F(ResetAfterEachEngineTest, ResetsRunOnceTheEngineIsGone) {
    bool engineGone = false;
    auto handle = Loop::Destroyed().Add([&engineGone] { engineGone = !Loop::Exists(); });
    Restart();
    // Destroyed is not tied to one engine, so the handler would outlive this test and write to a
    // local that is gone.
    Loop::Destroyed().Remove(handle);
    EXPECT_TRUE(engineGone);
}

class EngineSystemsTest : public TestSupport::EngineTest {};

TEST_F(EngineSystemsTest, EveryEngineHasItsOwnSystemsFromTheStartAndNoneAfterItsShutdownBegins) {
    PhysicsWorld* physics = loop().physics();
    ASSERT_NE(physics, nullptr);
    EXPECT_EQ(PhysicsWorld::Get(), physics);
    EXPECT_NE(loop().http(), nullptr);
    EXPECT_NE(loop().prefs(), nullptr);
    EXPECT_NE(loop().assets(), nullptr);
    EXPECT_NE(loop().tweens(), nullptr);

    // Starts as true, so a handler that never ran would fail the check.
    bool physicsDuringShutdown = true;
    loop().ShuttingDown.Add([&] { physicsDuringShutdown = PhysicsWorld::Get() != nullptr; });
    // Left running on purpose, to show that the next engine begins with no tweens.
    Tweens::Value(0.0f, 1.0f, 1.0f, [](float) {});
    Loop::Shutdown();
    EXPECT_FALSE(physicsDuringShutdown);
    EXPECT_EQ(TweenManager::Get(), nullptr);
    Loop::Create(std::make_unique<ManualClock>());
    EXPECT_NE(loop().physics(), nullptr);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(EngineSystemsTest, AHandleFromAnEarlierEngineNamesNoTweenOfTheNext) {
    Tween old = Tweens::Value(0.0f, 1.0f, 1.0f, [](float) {});
    Loop::Shutdown();
    Loop::Create(std::make_unique<ManualClock>());
    // Made the same way as the old one, so a handle that only counted tweens within one engine
    // could name both. Killing the old handle must leave this tween alone.
    Tween fresh = Tweens::Value(0.0f, 1.0f, 1.0f, [](float) {});
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_FALSE(old.IsActive());
    old.Kill();
    EXPECT_TRUE(fresh.IsActive());
}

/// Throws from Update while told to, and counts the Updates that ran.
class Faulty : public Behaviour {
public:
    // Shared by all instances, so it shows the order across objects; it outlives a test and has to
    // be cleared first.
    static inline std::vector<std::string> updated;
    bool throws = false;
    void Update() override {
        // Recorded before the throw, so a failing Update is counted too.
        updated.push_back(gameObject()->name());
        if (throws) throw std::runtime_error("bad state");
    }
};

TEST_F(EngineSystemsTest, ABehaviourThrowingInUpdateIsLoggedOnceAndTheFrameGoesOn) {
    Faulty::updated.clear();
    GameObject::Create("first")->AddComponent<Faulty>();
    GameObject::Create("thrower")->AddComponent<Faulty>()->throws = true;
    GameObject::Create("last")->AddComponent<Faulty>();
    bool tweened = false;
    Tweens::Value(0.0f, 1.0f, 1.0f, [&](float) { tweened = true; });
    // Two frames show that the thrower is updated again after its first throw: three names a
    // frame, six in all.
    StepFrames(2);

    EXPECT_EQ(Faulty::updated,
              (std::vector<std::string>{"first", "thrower", "last", "first", "thrower", "last"}));
    EXPECT_TRUE(tweened) << "the systems after Update still ran";
    auto exceptions = console.On(LogChannel::Exception);
    ASSERT_EQ(exceptions.size(), 2u) << "once per throw";
    EXPECT_EQ(exceptions[0], "Update of 'thrower' ((anonymous namespace)::Faulty): bad state");
}

} // namespace
