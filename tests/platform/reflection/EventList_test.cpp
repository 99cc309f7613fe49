/*
 * Runs EventList with its two kinds of listener: persistent entries, stored as a target plus a
 * method name that the reflection registry resolves, and runtime listeners, added as lambdas or
 * member pointers. Every listener method appends a line to one shared log, prefixed with the id
 * that Make assigns, so a single vector comparison checks who was called, with what argument and
 * in which order. The log is a namespace variable that outlives each fixture, which is why SetUp
 * clears it.
 */
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/reflection/Reflect.h"
#include "support/EngineTest.h"

using namespace Engine;

namespace {

std::vector<std::string> calls;

class Listener : public Behaviour {
public:
    std::string id;
    void Ping() { calls.push_back(id + ".Ping"); }
    void Moved(const glm::vec2& delta) { calls.push_back(id + ".Moved " + std::to_string(int(delta.x))); }
    void Count(int n) { calls.push_back(id + ".Count " + std::to_string(n)); }
    // Virtual so that a call by name through the registration for Listener can be seen to reach an
    // override.
    virtual void Hello() { calls.push_back(id + ".Hello"); }
};
TOV_COMPONENT(Listener);
TOV_METHOD(Listener, Ping);
TOV_METHOD(Listener, Moved);
TOV_METHOD(Listener, Count);
TOV_METHOD(Listener, Hello);

class LoudListener : public Listener {
public:
    void Hello() override { calls.push_back(id + ".HELLO"); }
};
// Registers the type but none of its methods, so "Hello" and "Ping" can only be found through
// Listener.
TOV_COMPONENT(LoudListener);

class EventListTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        calls.clear();
    }
    Listener* Make(const std::string& id) {
        auto* l = GameObject::Create(id)->AddComponent<Listener>();
        l->id = id;
        return l;
    }
};

TEST_F(EventListTest, InvokeCallsPersistentEntriesInOrderThenRuntimeListeners) {
    Listener* a = Make("a");
    Listener* b = Make("b");
    EventList<glm::vec2> moved;
    // Added first but expected last, because persistent entries run ahead of runtime listeners. It
    // logs y while Moved logs x, so (3, 4) gives "b.Moved 3" and "lambda 4".
    moved.AddListener([](glm::vec2 d) { calls.push_back("lambda " + std::to_string(int(d.y))); });
    EXPECT_TRUE(moved.AddPersistentListener(b, "Moved"));
    EXPECT_TRUE(moved.AddPersistentListener(a, "Ping")); // no arguments: called without them
    moved.Invoke(glm::vec2(3, 4));
    EXPECT_EQ(calls, (std::vector<std::string>{"b.Moved 3", "a.Ping", "lambda 4"}));
    EXPECT_EQ(moved.GetPersistentEventCount(), 2u);
    EXPECT_EQ(moved.GetPersistentMethodName(0), "Moved");
    EXPECT_EQ(moved.GetPersistentTarget(1), a);
}

TEST_F(EventListTest, DestroyedTargetsAndUnknownMethodsAreSkipped) {
    Listener* a = Make("a");
    Listener* b = Make("b");
    EventList<> clicked;
    clicked.AddPersistentListener(a, "Ping");
    EXPECT_FALSE(clicked.AddPersistentListener(b, "Explode"));
    EXPECT_TRUE(console.Contains("no method 'Explode' is registered for Listener"));
    EXPECT_FALSE(clicked.AddPersistentListener(b, "Count")); // needs an int this list does not give
    EXPECT_TRUE(
        console.Contains("the method 'Count' of Listener takes arguments this event list does not give"));
    clicked.AddPersistentListener(b, "Ping");
    Object::Destroy(a->gameObject());
    // Runs a frame so that the destruction has taken effect before Invoke.
    StepFrames(1);
    clicked.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"b.Ping"}));
    // Refused entries still take a slot: Ping on a, Explode, Count and Ping on b make four, though
    // only the last one is called.
    EXPECT_EQ(clicked.GetPersistentEventCount(), 4u);
}

TEST_F(EventListTest, RuntimeListenersAreRemovedByHandleOrPairAndRemoveAllKeepsPersistentOnes) {
    Listener* a = Make("a");
    EventList<int> counted;
    counted.AddPersistentListener(a, "Count");
    auto handle = counted.AddListener([](int) { calls.push_back("lambda"); });
    // The same method as the persistent entry, so Invoke(1) logs "a.Count 1" on both sides of
    // "lambda". Removing the pair takes away this runtime listener only, and Invoke(2) logs the
    // persistent call alone.
    counted.AddListener(a, &Listener::Count);
    counted.Invoke(1);
    EXPECT_TRUE(counted.RemoveListener(handle));
    EXPECT_TRUE(counted.RemoveListener(a, &Listener::Count));
    EXPECT_FALSE(counted.RemoveListener(handle));
    counted.Invoke(2);
    counted.AddListener([](int) { calls.push_back("late"); });
    counted.RemoveAllListeners();
    counted.Invoke(3);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"a.Count 1", "lambda", "a.Count 1", "a.Count 2", "a.Count 3"}));
}

TEST_F(EventListTest, AMethodRegisteredOnABaseTypeIsFoundForADerivedTarget) {
    auto* loud = GameObject::Create("loud")->AddComponent<LoudListener>();
    loud->id = "loud";
    EventList<> hello;
    EXPECT_TRUE(hello.AddPersistentListener(loud, "Hello"));
    EXPECT_TRUE(hello.AddPersistentListener(loud, "Ping"));
    hello.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"loud.HELLO", "loud.Ping"}));
}

} // namespace
