/*
 * Checks two kinds of single instance: a plain object built on first use, and a scene component
 * that is looked up, remembered and looked up again once it is gone. The plain one needs no
 * engine. The component tests run in the fixture's engine, whose captured console shows whether a
 * failed lookup was reported.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "runtime/utilities/Singleton.h"
#include "runtime/utilities/SingletonBehaviour.h"
#include "support/EngineTest.h"

using Engine::GameObject;
using Engine::LogChannel;
using Engine::Object;

namespace SingletonTests {

// Counts constructor runs, which tells creation on first use from creation at program start.
int registryConstructions = 0;

class Registry : public TovGenerics::Utilities::Singleton<Registry> {
    // The constructor is private, so the base class needs this friendship to build the instance.
    friend class TovGenerics::Utilities::Singleton<Registry>;
    Registry() { ++registryConstructions; }

public:
    int value = 0;
};

class Director : public TovGenerics::Utilities::SingletonBehaviour<Director> {};

} // namespace SingletonTests

using SingletonTests::Director;
using SingletonTests::Registry;

TEST(SingletonTest, OneInstanceMadeOnFirstUse) {
    // Holds only while no earlier test in the same process has used Registry.
    EXPECT_EQ(SingletonTests::registryConstructions, 0);
    Registry::Instance().value = 42;
    EXPECT_EQ(&Registry::Instance(), &Registry::Instance());
    EXPECT_EQ(Registry::Instance().value, 42);
    EXPECT_EQ(SingletonTests::registryConstructions, 1);
}

class SingletonBehaviourTest : public TestSupport::EngineTest {};

TEST_F(SingletonBehaviourTest, MissingInstanceLogsTheErrorOnEveryCall) {
    // The message carries the qualified class name, so renaming Director or its namespace changes
    // it.
    const std::string expected =
        "An instance of SingletonTests::Director is needed in the scene, but there is none.";
    EXPECT_EQ(Director::Instance(), nullptr);
    EXPECT_EQ(Director::Instance(), nullptr);
    EXPECT_EQ(console.On(LogChannel::Error), (std::vector<std::string>{expected, expected}));

    // Objects that are not active do not count.
    auto* hidden = GameObject::Create("hidden");
    // Switched off before the component is added, so this Director is at no point active.
    hidden->SetActive(false);
    hidden->AddComponent<Director>();
    EXPECT_EQ(Director::Instance(), nullptr);
}

TEST_F(SingletonBehaviourTest, FindsTheInstanceKeepsItAndLooksAgainOnceItIsDestroyed) {
    auto* first = GameObject::Create("first")->AddComponent<Director>();
    EXPECT_EQ(Director::Instance(), first);
    auto* second = GameObject::Create("second")->AddComponent<Director>();
    // The second would be a valid find too, but the remembered one wins while it lives.
    EXPECT_EQ(Director::Instance(), first);

    Object::Destroy(first->gameObject());
    StepFrames(1);
    EXPECT_EQ(Director::Instance(), second);
    EXPECT_TRUE(console.On(LogChannel::Error).empty());
}

TEST_F(SingletonBehaviourTest, AFreshEngineDoesNotSeeTheOldInstance) {
    auto* old = GameObject::Create("old")->AddComponent<Director>();
    EXPECT_EQ(Director::Instance(), old);
    // The engine is replaced within one process, so an instance remembered from the old one must
    // not be returned. The pointer old is not used past this line.
    Engine::Loop::Shutdown();
    Engine::Loop::Create(std::make_unique<Engine::ManualClock>());
    EXPECT_EQ(Director::Instance(), nullptr);
    auto* fresh = GameObject::Create("fresh")->AddComponent<Director>();
    EXPECT_EQ(Director::Instance(), fresh);
}
