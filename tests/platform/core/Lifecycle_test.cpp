/*
 * Tests the order in which behaviour hooks run as objects are created, activated, moved, loaded
 * and destroyed, and what an engine as a whole announces up to its end. Recorder writes each hook
 * into the shared `calls` list under its id, and Hooked also runs a function given by the test;
 * the tests then compare the list with the expected order. Because the list is shared, it is
 * cleared right before the part under test. The engine lifetime tests use no fixture and create
 * their own engines.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Scene.h"
#include "support/EngineTest.h"

using namespace Engine;

namespace {

// One list for all recorders, so the entries show the order across objects and not just within
// one.
std::vector<std::string> calls;

class Recorder : public Behaviour {
public:
    // Can only be set once AddComponent has returned, so hooks that run while adding to an active
    // object are recorded as "r".
    std::string id = "r";
    void Awake() override { calls.push_back(id + ".Awake"); }
    void OnEnable() override { calls.push_back(id + ".OnEnable"); }
    void Start() override { calls.push_back(id + ".Start"); }
    void FixedUpdate() override { calls.push_back(id + ".FixedUpdate"); }
    void Update() override { calls.push_back(id + ".Update"); }
    void LateUpdate() override { calls.push_back(id + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(id + ".OnDestroy"); }
};

/// A recorder that also runs what the test gives it in some hooks.
class Hooked : public Recorder {
public:
    // Left empty, a hook only records. The test's function runs after the entry is written, so
    // whatever it triggers is listed behind the hook that caused it.
    std::function<void(Hooked&)> onAwake, onEnable, onDisable, onDestroy;
    void Awake() override {
        Recorder::Awake();
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override {
        Recorder::OnEnable();
        if (onEnable) onEnable(*this);
    }
    void OnDisable() override {
        Recorder::OnDisable();
        if (onDisable) onDisable(*this);
    }
    void OnDestroy() override {
        Recorder::OnDestroy();
        if (onDestroy) onDestroy(*this);
    }
};

// Adds a recorder and names it. On an active object AddComponent runs Awake and OnEnable at once,
// under the default id, so those entries are cleared. Everything recorded earlier goes with them,
// so recorders have to be added before the part a test checks.
template <class R = Recorder> R* AddRecorder(GameObject* go, std::string id) {
    auto* r = go->AddComponent<R>();
    calls.clear();
    r->id = std::move(id);
    return r;
}

class LifecycleTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        calls.clear();
    }
};

TEST_F(LifecycleTest, AddingToActiveObjectCallsAwakeThenOnEnableAndStartBeforeFirstUpdate) {
    auto* go = GameObject::Create("a");
    go->AddComponent<Recorder>();
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    calls.clear();
    // Start waits for the frame and then comes before even the fixed step.
    StepFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, AwakeIsDeferredForObjectsCreatedInactive) {
    auto* go = GameObject::Create("a");
    go->SetActive(false);
    go->AddComponent<Recorder>();
    // Frames pass without any hook, Start included. Activation then gives Awake and OnEnable at
    // once, without waiting for a frame.
    StepFrames(2);
    EXPECT_TRUE(calls.empty());
    go->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheSubtreeAndReparentingFollowsTheNewParent) {
    auto* parent = GameObject::Create("parent");
    auto* child = GameObject::Create("child");
    child->transform()->SetParent(parent->transform());
    AddRecorder(child, "c");
    // The child's own flag stays set while its place in the hierarchy makes it inactive; that is
    // why moving it under an active parent enables it again.
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(calls, (std::vector<std::string>{"c.OnDisable"}));

    calls.clear();
    auto* other = GameObject::Create("other");
    // The hooks run inside SetParent, with no frame in between. Awake has already run, so OnEnable
    // comes alone.
    child->transform()->SetParent(other->transform());
    EXPECT_EQ(calls, (std::vector<std::string>{"c.OnEnable"}));
    calls.clear();
    child->transform()->SetParent(parent->transform());
    EXPECT_EQ(calls, (std::vector<std::string>{"c.OnDisable"}));
}

TEST_F(LifecycleTest, ComponentEnabledDuringAFrameStartsInTheNextFrame) {
    auto* go = GameObject::Create("a");
    auto* r = AddRecorder(go, "r");
    // Disabled before its first frame, so it has not started yet. Enabling it later gives OnEnable
    // at once and leaves Start to the next frame, as the entry right after it.
    r->SetEnabled(false);
    StepFrames(1);
    calls.clear();
    r->SetEnabled(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.OnEnable"}));
    StepFrames(1);
    EXPECT_EQ(calls[1], "r.Start");
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrameAndReferencesReadNull) {
    auto* go = GameObject::Create("a");
    auto* child = GameObject::Create("b");
    child->transform()->SetParent(go->transform());
    AddRecorder(child, "c");
    // A Ref reads null once its target is destroyed, so it can be asked after the frame, when a
    // raw pointer would dangle.
    Ref<GameObject> ref(go);
    Ref<Recorder> childRef(child->GetComponent<Recorder>());
    Object::Destroy(go);
    // Destroy only schedules: until the frame is stepped the object is still there and no hook has
    // run.
    EXPECT_TRUE(ref);
    EXPECT_TRUE(calls.empty());
    StepFrames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    // Destroying the parent takes the child and its component along.
    EXPECT_EQ(calls.back(), "c.OnDestroy");
    EXPECT_EQ(loop().activeScene()->rootCount(), 0);
}

TEST_F(LifecycleTest, FixedStepsFollowTheAccumulatedTime) {
    auto* go = GameObject::Create("a");
    AddRecorder(go, "r");
    // 0.05 s is two and a half fixed steps, so the remainder of the first frame has to carry over;
    // dropping it would give four steps instead of five.
    frameDelta = 0.05;
    StepFrames(2); // 0.1 s: five fixed steps of 0.02
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "r.FixedUpdate"), 5);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "r.Update"), 2);
}

TEST_F(LifecycleTest, SceneLoadedLaterGivesEveryAwakeThenEveryStart) {
    Scene* scene = loop().CreateScene("level", false);
    // Made active so that Create puts the objects into this scene. It is not loaded yet, so their
    // hooks wait for SetSceneLoaded.
    loop().SetActiveScene(scene);
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    AddRecorder(a, "a");
    AddRecorder(b, "b");
    EXPECT_TRUE(calls.empty());
    loop().SetSceneLoaded(scene, true);
    StepFrames(1);
    // Only the first six entries are compared, as the fixed steps and updates of the frame follow
    // them. Awake and OnEnable go together for each object, while Start waits until both objects
    // are awake.
    EXPECT_EQ(
        std::vector<std::string>(calls.begin(), calls.begin() + 6),
        (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start"}));
}

TEST_F(LifecycleTest, AnAwakeMayDestroyAnotherRootOfTheSceneBeingLoaded) {
    Scene* scene = loop().CreateScene("level", false);
    loop().SetActiveScene(scene);
    auto* a = GameObject::Create("a");
    Ref<GameObject> b = GameObject::Create("b");
    auto* c = GameObject::Create("c");
    // Destroys b while the load is going through the scene's roots. b has not woken yet, so it
    // gets no hook at all, not even OnDestroy, and c must not be skipped because the roots have
    // changed.
    AddRecorder<Hooked>(a, "a")->onAwake = [b](Hooked&) { Object::DestroyImmediate(b.get()); };
    AddRecorder(b.get(), "b");
    AddRecorder(c, "c");
    loop().SetSceneLoaded(scene, true);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "c.Awake", "c.OnEnable"}));
    EXPECT_FALSE(b);
}

TEST_F(LifecycleTest, DeactivationReachesAChildWhoseSiblingLeavesInItsOnDisable) {
    auto* parent = GameObject::Create("p");
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    a->transform()->SetParent(parent->transform());
    b->transform()->SetParent(parent->transform());
    // In its own OnDisable, a moves to the top level, away from the inactive parent. That makes it
    // active again, so its OnEnable runs inside the move. b must still be disabled although the
    // list of children changed meanwhile.
    AddRecorder<Hooked>(a, "a")->onDisable = [](Hooked& h) { h.transform()->SetParent(nullptr); };
    AddRecorder(b, "b");
    StepFrames(1);
    calls.clear();
    parent->SetActive(false);
    // This frame shows the outcome: a gets its updates and b gets none. There is no Start for a,
    // since that ran in the frame before.
    StepFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.OnDisable", "a.OnEnable", "b.OnDisable", "a.FixedUpdate",
                                               "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivationReachesTheComponentsAfterOneWhoseOnDisableDestroysAnEarlierOne) {
    auto* go = GameObject::Create("o");
    Ref<Recorder> a = AddRecorder(go, "a");
    // Removing a, which sits earlier on the same object, changes the list of components being
    // disabled; c must still be reached. a is already disabled by then, so its OnDestroy is all it
    // adds.
    AddRecorder<Hooked>(go, "b")->onDisable = [a](Hooked&) { Object::DestroyImmediate(a.get()); };
    AddRecorder(go, "c");
    StepFrames(1);
    calls.clear();
    go->SetActive(false);
    StepFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.OnDisable", "b.OnDisable", "a.OnDestroy", "c.OnDisable"}));
}

TEST_F(LifecycleTest, AComponentBeingDestroyedDoesNotComeBackWhateverItsLastHooksDo) {
    // Two ways to switch a component off and on again, through its object and through the
    // component itself. Called from its last hooks, neither may give it another OnEnable or any
    // update in the following frame.
    const std::function<void(Hooked&)> revivals[] = {
        [](Hooked& h) {
            h.gameObject()->SetActive(false);
            h.gameObject()->SetActive(true);
        },
        [](Hooked& h) {
            h.SetEnabled(false);
            h.SetEnabled(true);
        },
    };
    // Four runs: each revival from OnDisable and from OnDestroy.
    for (bool inOnDestroy : {false, true})
        for (std::size_t i = 0; i < std::size(revivals); ++i) {
            SCOPED_TRACE((inOnDestroy ? "OnDestroy, revival " : "OnDisable, revival ") + std::to_string(i));
            auto* go = GameObject::Create("o");
            auto* h = AddRecorder<Hooked>(go, "h");
            (inOnDestroy ? h->onDestroy : h->onDisable) = revivals[i];
            StepFrames(1);
            calls.clear();
            // Destroys the component alone. The object stays, so the search below can confirm that
            // the component is gone from it.
            Object::DestroyImmediate(h);
            StepFrames(1);
            EXPECT_EQ(calls, (std::vector<std::string>{"h.OnDisable", "h.OnDestroy"}));
            EXPECT_EQ(go->GetComponent<Hooked>(), nullptr);
        }
}

TEST_F(LifecycleTest, DestroyingMoreFromTheLastHooksGivesEveryComponentOneOnDestroy) {
    // A destruction within a destruction: what the test destroys, which hook of b then acts, and
    // what that hook destroys in turn.
    struct Case {
        const char* name;
        bool destroyTheObject;      // else component b
        bool inOnDestroy;           // else in b's OnDisable
        bool hookDestroysTheObject; // else component a
    };
    const Case cases[] = {
        {"object; b's OnDestroy destroys a", true, true, false},
        {"object; b's OnDisable destroys a", true, false, false},
        {"b; its OnDestroy destroys the object", false, true, true},
        {"b; its OnDisable destroys the object", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Held as Refs, because the hook and the last check look at the object and at a when they
        // may already be destroyed.
        Ref<GameObject> go = GameObject::Create("o");
        Ref<Recorder> a = AddRecorder(go.get(), "a");
        auto* b = AddRecorder<Hooked>(go.get(), "b");
        std::function<void(Hooked&)> hook = [go, a, c](Hooked&) {
            // The cast gives both arms of the conditional a common type, Object*.
            Object::DestroyImmediate(c.hookDestroysTheObject ? static_cast<Object*>(go.get()) : a.get());
        };
        (c.inOnDestroy ? b->onDestroy : b->onDisable) = hook;
        StepFrames(1);
        calls.clear();
        Object::DestroyImmediate(c.destroyTheObject ? static_cast<Object*>(go.get()) : b);
        // Counted rather than compared in order: two would mean that the nested destruction
        // repeated the hook, none that it lost it.
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.OnDestroy"), 1);
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "b.OnDestroy"), 1);
        // The object goes in all four cases; where the test destroys only b, b's hook takes the
        // object along.
        EXPECT_FALSE(go);
    }
}

TEST_F(LifecycleTest, ActivationRunsEachHookOnceInTreeOrderWhateverAnEarlierHookChangesFurtherOn) {
    // p holds a and b, b holds g; p starts inactive. a's OnEnable changes what comes after it.
    struct Case {
        const char* name;
        std::function<void(GameObject* a, GameObject* b, GameObject* g)> onEnableOfA;
        std::vector<std::string> expected;
    };
    // The undisturbed order: a parent before its children, siblings in the order they were
    // attached, and Awake directly followed by OnEnable for each object.
    const std::vector<std::string> all = {"p.Awake", "p.OnEnable", "a.Awake", "a.OnEnable",
                                          "b.Awake", "b.OnEnable", "g.Awake", "g.OnEnable"};
    // A child moved away from a hook has its hooks run by that move.
    const std::vector<std::string> movedFirst = {"p.Awake", "p.OnEnable", "a.Awake", "a.OnEnable",
                                                 "g.Awake", "g.OnEnable", "b.Awake", "b.OnEnable"};
    // When a's OnEnable runs, p and a are awake but b and g are not. Deactivating b there silences
    // g as well, and switching b off and on must still give each hook once. Moving g wakes it
    // during the move, ahead of b, and it must not be woken a second time when b's turn comes.
    const Case cases[] = {
        {"nothing", nullptr, all},
        {"b deactivated",
         [](GameObject*, GameObject* b, GameObject*) { b->SetActive(false); },
         {"p.Awake", "p.OnEnable", "a.Awake", "a.OnEnable"}},
        {"b deactivated and activated again",
         [](GameObject*, GameObject* b, GameObject*) {
             b->SetActive(false);
             b->SetActive(true);
         },
         all},
        {"g moved under a",
         [](GameObject* a, GameObject*, GameObject* g) { g->transform()->SetParent(a->transform()); },
         movedFirst},
        {"g moved to the top",
         [](GameObject*, GameObject*, GameObject* g) { g->transform()->SetParent(nullptr); }, movedFirst},
        {"g deactivated",
         [](GameObject*, GameObject*, GameObject* g) { g->SetActive(false); },
         {"p.Awake", "p.OnEnable", "a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* p = GameObject::Create("p");
        p->SetActive(false);
        GameObject* objects[] = {p, GameObject::Create("a"), GameObject::Create("b"),
                                 GameObject::Create("g")};
        objects[1]->transform()->SetParent(p->transform());
        objects[2]->transform()->SetParent(p->transform());
        objects[3]->transform()->SetParent(objects[2]->transform());
        // Added only after the objects hang under the inactive p, so none of them has woken before
        // the activation under test.
        for (GameObject* go : objects)
            AddRecorder<Hooked>(go, go->name());
        // Calling an empty std::function throws, so the undisturbed case gets no hook.
        if (c.onEnableOfA)
            objects[1]->GetComponent<Hooked>()->onEnable = [&c, objects](Hooked&) {
                c.onEnableOfA(objects[1], objects[2], objects[3]);
            };
        calls.clear();
        p->SetActive(true);
        EXPECT_EQ(calls, c.expected);
        // g is destroyed first and by itself, since a case may have moved it out of p's tree. p
        // then takes a and b along, leaving nothing for the next case.
        Object::DestroyImmediate(objects[3]);
        Object::DestroyImmediate(p);
    }
}

TEST_F(LifecycleTest, AnInactiveChildStaysSilentWhileItsParentComesAndGoesAndWakesWhenActivated) {
    auto* parent = GameObject::Create("p");
    auto* child = GameObject::Create("c");
    auto* grandchild = GameObject::Create("g");
    child->transform()->SetParent(parent->transform());
    grandchild->transform()->SetParent(child->transform());
    // The child is switched off by its own flag, and the grandchild is inactive through it.
    // Neither the parent going off and on nor a move to the top and back may wake them.
    child->SetActive(false);
    AddRecorder(child, "c");
    AddRecorder(grandchild, "g");
    parent->SetActive(false);
    parent->SetActive(true);
    child->transform()->SetParent(nullptr);
    child->transform()->SetParent(parent->transform());
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(grandchild->activeInHierarchy());
    // Wakes the whole branch in one call, the child before the grandchild.
    child->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"c.Awake", "c.OnEnable", "g.Awake", "g.OnEnable"}));
    EXPECT_TRUE(grandchild->activeInHierarchy());
}

} // namespace

namespace {

// Writes each notification as a word, so one list shows which arrived and in what order.
class AppListener : public Engine::Behaviour {
public:
    std::vector<std::string> seen;
    void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { seen.push_back(focused ? "focus" : "blur"); }
    void OnApplicationQuit() override { seen.push_back("quit"); }
};

class ApplicationNotificationTest : public TestSupport::EngineTest {};

TEST_F(ApplicationNotificationTest, ReachBehavioursOnActiveObjectsEvenWhenDisabled) {
    auto* enabled = GameObject::Create("a")->AddComponent<AppListener>();
    auto* disabled = GameObject::Create("b")->AddComponent<AppListener>();
    // Disabling the component does not cut it off from these notifications; an inactive object, as
    // in the third case, does.
    disabled->SetEnabled(false);
    auto* inactive = GameObject::Create("c")->AddComponent<AppListener>();
    inactive->gameObject()->SetActive(false);
    loop().SendApplicationPause(true);
    loop().SendApplicationFocus(false);
    loop().SendApplicationQuit();
    std::vector<std::string> all{"pause", "blur", "quit"};
    EXPECT_EQ(enabled->seen, all);
    EXPECT_EQ(disabled->seen, all);
    EXPECT_TRUE(inactive->seen.empty());
}

} // namespace

namespace {

TEST(EngineLifetimeTest, EachEngineHasItsOwnIdAndDestroyedFollowsTheWholeTeardown) {
    std::vector<std::string> seen;
    // Subscribed before the first engine here is created and kept across both. It captures a
    // local, so it has to be removed before the test ends.
    auto handle =
        Engine::Loop::Destroyed().Add([&seen] { seen.push_back(Engine::Loop::Exists() ? "alive" : "gone"); });
    auto& first = Engine::Loop::Create(std::make_unique<Engine::ManualClock>());
    // Copied out, because `first` must not be used once the engine is shut down.
    std::uint64_t firstId = first.id();
    first.ShuttingDown.Add(
        [&seen] { seen.push_back(Engine::Loop::Instance().isShuttingDown() ? "shutting" : "?"); });
    Engine::Loop::Shutdown();
    auto& second = Engine::Loop::Create(std::make_unique<Engine::ManualClock>());
    EXPECT_GT(second.id(), firstId);
    EXPECT_FALSE(second.isShuttingDown());
    Engine::Loop::Shutdown();
    Engine::Loop::Destroyed().Remove(handle);
    // The first engine gives "shutting" and then "gone". The second has no ShuttingDown handler,
    // so it adds just another "gone". "alive" would mean that Destroyed was raised before the
    // engine had ended.
    EXPECT_EQ(seen, (std::vector<std::string>{"shutting", "gone", "gone"}));
}

} // namespace

namespace {

class Lingering : public Engine::Behaviour {
public:
    void OnDestroy() override {
        // Subscribes to the process-wide event from a destroy hook, so an engine torn down during
        // exit would reach Destroyed at that late point.
        Engine::Loop::Destroyed().Add([] {});
    }
};

TEST(EngineLifetimeTest, AnEngineLeftRunningAtExitTearsDownCleanly) {
    // The block runs in a child process, so std::exit ends only that one. Shutdown is left out on
    // purpose: exit runs the static destructors with the engine still up, and a crash there would
    // end the child without exit code 0 and fail the test.
    EXPECT_EXIT(
        {
            Engine::Loop::Create(std::make_unique<Engine::ManualClock>());
            Engine::GameObject::Create("left")->AddComponent<Lingering>();
            Engine::Loop::Instance().RunFrame();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
