#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Scene.h"
#include "support/EngineTest.h"

using namespace Engine;

namespace {

std::vector<std::string> calls;

class Recorder : public Behaviour {
public:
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

Recorder* AddRecorder(GameObject* go, std::string id) {
    auto* r = go->AddComponent<Recorder>();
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
    StepFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, AwakeIsDeferredForObjectsCreatedInactive) {
    auto* go = GameObject::Create("a");
    go->SetActive(false);
    go->AddComponent<Recorder>();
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
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(calls, (std::vector<std::string>{"c.OnDisable"}));

    calls.clear();
    auto* other = GameObject::Create("other");
    child->transform()->SetParent(other->transform());
    EXPECT_EQ(calls, (std::vector<std::string>{"c.OnEnable"}));
    calls.clear();
    child->transform()->SetParent(parent->transform());
    EXPECT_EQ(calls, (std::vector<std::string>{"c.OnDisable"}));
}

TEST_F(LifecycleTest, ComponentEnabledDuringAFrameStartsInTheNextFrame) {
    auto* go = GameObject::Create("a");
    auto* r = AddRecorder(go, "r");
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
    Ref<GameObject> ref(go);
    Ref<Recorder> childRef(child->GetComponent<Recorder>());
    Object::Destroy(go);
    EXPECT_TRUE(ref);
    EXPECT_TRUE(calls.empty());
    StepFrames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(calls.back(), "c.OnDestroy");
    EXPECT_EQ(loop().activeScene()->rootCount(), 0);
}

TEST_F(LifecycleTest, FixedStepsFollowTheAccumulatedTime) {
    auto* go = GameObject::Create("a");
    AddRecorder(go, "r");
    frameDelta = 0.05;
    StepFrames(2); // 0.1 s: five fixed steps of 0.02
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "r.FixedUpdate"), 5);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "r.Update"), 2);
}

TEST_F(LifecycleTest, SceneLoadedLaterGivesEveryAwakeThenEveryStart) {
    Scene* scene = loop().CreateScene("level", false);
    loop().SetActiveScene(scene);
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    AddRecorder(a, "a");
    AddRecorder(b, "b");
    EXPECT_TRUE(calls.empty());
    loop().SetSceneLoaded(scene, true);
    StepFrames(1);
    EXPECT_EQ(
        std::vector<std::string>(calls.begin(), calls.begin() + 6),
        (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start"}));
}

} // namespace

namespace {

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
    auto handle =
        Engine::Loop::Destroyed().Add([&seen] { seen.push_back(Engine::Loop::Exists() ? "alive" : "gone"); });
    auto& first = Engine::Loop::Create(std::make_unique<Engine::ManualClock>());
    std::uint64_t firstId = first.id();
    first.ShuttingDown.Add(
        [&seen] { seen.push_back(Engine::Loop::Instance().isShuttingDown() ? "shutting" : "?"); });
    Engine::Loop::Shutdown();
    auto& second = Engine::Loop::Create(std::make_unique<Engine::ManualClock>());
    EXPECT_GT(second.id(), firstId);
    EXPECT_FALSE(second.isShuttingDown());
    Engine::Loop::Shutdown();
    Engine::Loop::Destroyed().Remove(handle);
    EXPECT_EQ(seen, (std::vector<std::string>{"shutting", "gone", "gone"}));
}

} // namespace

namespace {

class Lingering : public Engine::Behaviour {
public:
    void OnDestroy() override {
        Engine::Loop::Destroyed().Add([] {});
    }
};

TEST(EngineLifetimeTest, AnEngineLeftRunningAtExitTearsDownCleanly) {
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
