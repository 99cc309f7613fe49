/*
 * Exercises calls back into the engine from the middle of its own work: a handler destroys its
 * button or unloads its scene, a waking or dying object loads another scene, and a dying object
 * spawns a prefab during shutdown. SceneSwitcher makes these calls, at the moment named by its
 * when field or when an event invokes its methods. Each test then checks which scene is left and
 * that nothing ran or was announced for objects already gone.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/assets/AssetTest.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/Resources.h"
#include "platform/assets/SceneManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Loop.h"
#include "platform/core/Scene.h"
#include "platform/reflection/EventList.h"
#include "platform/reflection/Reflect.h"

using namespace Engine;

namespace ReentrantLoadTests {

// Fields exposes the event under "onClick", which lets a scene file supply its listeners.
class ClickButton : public Behaviour {
public:
    template <class V> void Fields(V& v) { v("onClick", onClick); }
    EventList<> onClick;
};

// An empty when matches no callback, so such a switcher acts only if its methods are called from
// outside.
class SceneSwitcher : public Behaviour {
public:
    template <class V> void Fields(V& v) {
        v("victim", victim);
        v("next", next);
        v("when", when);
    }
    void DestroyVictim() { Object::DestroyImmediate(victim.get()); }
    void LoadNext() { SceneManager::LoadScene(next); }
    void Awake() override {
        if (when == "Awake") LoadNext();
    }
    void OnEnable() override {
        if (when == "OnEnable") LoadNext();
    }
    void OnDestroy() override {
        if (when == "OnDestroy") LoadNext();
        if (when == "OnDestroySpawn") Instantiate(Resources::Load<GameObject>("prefabs/Boom"));
    }
    Ref<GameObject> victim;
    std::string next;
    std::string when;
};

TOV_COMPONENT(ClickButton);
TOV_COMPONENT(SceneSwitcher);
// Registering the methods by name lets persistent listeners, in code and in scene files, refer to
// them as "DestroyVictim" and "LoadNext".
TOV_METHOD(SceneSwitcher, DestroyVictim);
TOV_METHOD(SceneSwitcher, LoadNext);

class ReentrantLoadTest : public AssetTests::AssetTest {
protected:
    void SetUp() override {
        AssetTest::SetUp();
        UseWrittenAssets();
        Write("scenes/Other.scene", R"({"objects": [{"name": "O"}]})");
    }
    // Builds a scene with one switcher that loads Other at the given moment. The text goes into
    // the JSON unescaped, so it must hold no quotes or backslashes.
    static std::string Switcher(const std::string& when) {
        return R"({"objects": [{"name": "S", "components": [{"type": "SceneSwitcher", "fields": {"next": "Other", "when": ")" +
               when + R"("}}]}]})";
    }
};

TEST_F(ReentrantLoadTest, AClickHandlerMayDestroyTheButtonOrUnloadItsScene) {
    int laterListener = 0;
    // Destroyed outright by the handler.
    auto* button = GameObject::Create("Button")->AddComponent<ClickButton>();
    auto* switcher = GameObject::Create("Switcher")->AddComponent<SceneSwitcher>();
    switcher->victim = button->gameObject();
    button->onClick.AddPersistentListener(switcher, "DestroyVictim");
    // Added after the destroying listener, so it counts only if Invoke carries on once the button
    // is gone.
    button->onClick.AddListener([&] { ++laterListener; });
    button->onClick.Invoke();
    EXPECT_EQ(Scene::FindObjectOfType<ClickButton>(), nullptr);

    // Its scene unloaded by the scene the handler loads.
    Write("scenes/Menu.scene", R"({"objects": [
        {"name": "Button", "components": [{"type": "ClickButton", "fields": {"onClick": [{"target": "Loader", "method": "LoadNext"}]}}]},
        {"name": "Loader", "components": [{"type": "SceneSwitcher", "fields": {"next": "Other"}}]}]})");
    ASSERT_NE(SceneManager::LoadScene("Menu"), nullptr);
    // LoadNext replaces Menu while Invoke is still running on a button in Menu, so Invoke must not
    // touch its own event after the handler returns.
    Scene::FindObjectOfType<ClickButton>()->onClick.Invoke();
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Other");
    EXPECT_EQ(laterListener, 0);
}

TEST_F(ReentrantLoadTest, ASceneThatLoadsAnotherFromItsOwnCallbacksGivesWayToIt) {
    for (const char* when : {"Awake", "OnEnable"}) {
        SCOPED_TRACE(when);
        Write("scenes/First.scene", Switcher(when));
        std::vector<std::string> announced;
        auto handle = SceneManager::sceneLoaded().Add(
            [&](Scene* scene, LoadSceneMode) { announced.push_back(scene->name()); });
        // First wakes, loads Other and is unloaded by it, so the outer call has no scene left to
        // return and First is never announced.
        EXPECT_EQ(SceneManager::LoadScene("First"), nullptr); // gone again at once
        // The listener refers to a vector local to this pass of the loop, so it must be removed
        // before that vector goes out of scope.
        SceneManager::sceneLoaded().Remove(handle);
        EXPECT_EQ(announced, std::vector<std::string>{"Other"});
        EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Other");
    }
}

TEST_F(ReentrantLoadTest, AnObjectThatLoadsASceneWhileItsSceneIsUnloadedEndsTheUnloadOnce) {
    Write("scenes/First.scene", Switcher("OnDestroy"));
    Write("scenes/Last.scene", R"({"objects": [{"name": "L"}]})");
    ASSERT_NE(SceneManager::LoadScene("First"), nullptr);
    // Unloading First triggers a nested load of Other. The outer request must still win, leaving
    // Last active.
    SceneManager::LoadScene("Last");
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Last");
    EXPECT_EQ(Scene::FindObjectOfType<SceneSwitcher>(), nullptr);
}

TEST_F(ReentrantLoadTest, AnObjectMaySpawnACopyOfAPrefabWhileTheEngineShutsDown) {
    Write("prefabs/Boom.prefab", R"({"objects": [{"name": "Boom"}]})");
    Write("scenes/Empty.scene", R"({"objects": []})");
    // Loading the template now means that the load made during shutdown can find it already in
    // memory.
    ASSERT_NE(Resources::Load<GameObject>("prefabs/Boom"), nullptr);
    Scene* last = nullptr;
    for (int i = 0; i < 4; ++i) // fills the scene list, so that one more scene moves it
        last = SceneManager::LoadScene("Empty", LoadSceneMode::Additive);
    SceneManager::SetActiveScene(last);
    // Created in the active scene, which is the last in the list, so its OnDestroy spawns Boom
    // while that scene is being taken down.
    GameObject::Create("Spawner")->AddComponent<SceneSwitcher>()->when = "OnDestroySpawn";
    Loop::Shutdown();
    EXPECT_FALSE(Loop::Exists());
}

} // namespace ReentrantLoadTests
