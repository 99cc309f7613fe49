/*
 * Loads scene files into new scenes, at once or spread over frames, and unloads scenes through
 * routines. Both ways of loading share BeginScene, which creates a scene that is not loaded yet,
 * then the builder's Step and Finish, and at last Activate, which wakes the objects; a failure
 * before activation goes through Discard. Asynchronous work gives control back between steps, so
 * it looks its scene up again by id before touching it. The checks on what may be unloaded are
 * made when UnloadSceneAsync is called, while the unloading itself happens a frame later.
 */
#include "platform/assets/SceneManager.h"

#include <algorithm>
#include <limits>

#include "platform/assets/AssetWorld.h"
#include "platform/assets/ObjectTreeBuilder.h"
#include "platform/assets/Resources.h"
#include "platform/core/Debug.h"
#include "platform/core/Loop.h"
#include "platform/core/Scene.h"

namespace Engine {
namespace {

using Assets::ObjectTreeBuilder;

/// A scene file being built into a scene that is not loaded yet.
struct PendingScene {
    Scene* scene;
    // Kept beside the pointer because the scene may be destroyed during the load, after which
    // scene->id() could no longer be read.
    std::uint64_t sceneId;
    ObjectTreeBuilder builder;

    /// False (and the builder failed) once the scene was unloaded by someone else: an asynchronous
    /// load must not touch it after that.
    bool SceneIsThere() {
        // Both must agree: the id shows that the scene still exists, without reading through the
        // pointer.
        if (Loop::Instance().FindScene(sceneId) == scene) return true;
        builder.Fail("", "the scene was unloaded before the load finished");
        return false;
    }
};

bool IsLoaded(const Scene* scene) {
    const auto& loaded = Loop::Instance().loadedScenes();
    return std::find(loaded.begin(), loaded.end(), scene) != loaded.end();
}

/// The loaded scene with this id, or null: by id, since a scene that went may leave its address to
/// a new one.
Scene* LoadedScene(std::uint64_t id) {
    const auto& loaded = Loop::Instance().loadedScenes();
    auto scene = std::find_if(loaded.begin(), loaded.end(), [id](Scene* s) { return s->id() == id; });
    return scene == loaded.end() ? nullptr : *scene;
}

/// Logs the error and removes everything of the scene.
void Discard(PendingScene& pending) {
    // The scene is unloaded last, and only if its id still leads to it, since a load can fail for
    // the very reason that the scene went away.
    Debug::LogError(pending.builder.error());
    pending.builder.Abort();
    if (Loop::Instance().FindScene(pending.sceneId) == pending.scene)
        Loop::Instance().UnloadScene(pending.scene);
}

// Returns a pending scene whose file is read and outlined but has no objects built, or null after
// Discard has logged the error and removed the new scene.
std::unique_ptr<PendingScene> BeginScene(std::string_view name) {
    std::string file = Resources::root() + "/scenes/" + std::string(name) + ".scene";
    Scene* scene = Loop::Instance().CreateScene(std::string(name), false);
    auto pending = std::make_unique<PendingScene>(
        PendingScene{scene, scene->id(), ObjectTreeBuilder(file, ObjectTreeBuilder::Scope::Scene, scene)});
    if (pending->builder.Begin()) return pending;
    Discard(*pending);
    return nullptr;
}

/// The scene becomes the active one when the active scene is gone or not loaded.
void RepairActiveScene() {
    Loop& loop = Loop::Instance();
    if (IsLoaded(loop.activeScene())) return;
    for (Scene* scene : loop.loadedScenes())
        if (scene != loop.dontDestroyOnLoadScene()) {
            loop.SetActiveScene(scene);
            return;
        }
    // Reached when only the scene kept across loads is left; it then serves as the active scene.
    loop.SetActiveScene(loop.dontDestroyOnLoadScene());
}

/// False when the scene's own Awake or OnEnable unloaded it again (by loading another scene).
bool Activate(Scene* scene, LoadSceneMode mode) {
    Loop& loop = Loop::Instance();
    if (mode == LoadSceneMode::Single) {
        // A copy, because unloading changes the loop's own list of loaded scenes. The new scene is
        // not in it yet, so it cannot be unloaded here.
        std::vector<Scene*> others = loop.loadedScenes();
        for (Scene* other : others)
            if (other != loop.dontDestroyOnLoadScene()) loop.UnloadScene(other);
        // Set before the scene wakes up, so objects created by its Awake and OnEnable already go
        // into it.
        loop.SetActiveScene(scene);
    }
    // Read before activation, as the scene may no longer exist once SetSceneLoaded returns.
    const std::uint64_t id = scene->id();
    loop.SetSceneLoaded(scene, true); // every Awake and OnEnable; Starts come on the next frame
    if (!LoadedScene(id)) return false;
    Assets::AssetWorld::Get().sceneLoaded.Raise(scene, mode);
    return true;
}

// The routine shares ownership of the operation, so loading goes on even if the caller lets go of
// it.
Routine RunLoad(std::shared_ptr<SceneLoadOperation> operation) {
    co_yield nullptr;
    std::unique_ptr<PendingScene> pending = BeginScene(operation->sceneName());
    if (!pending) {
        operation->Complete(true);
        co_return;
    }
    operation->SetScene(pending->scene);
    // The scene pointer is cleared before Complete, so the callbacks see a failed operation with
    // no scene.
    auto fail = [&] {
        Discard(*pending);
        operation->SetScene(nullptr);
        operation->Complete(true);
    };
    // Other code runs between these steps and may destroy what was built, or the scene itself.
    for (;;) {
        // The scene is checked before Step builds into it. The lower limit of 1 matters because a
        // setting of 0 would build nothing and never finish, and a negative one would turn into a
        // huge std::size_t.
        bool stepped =
            pending->SceneIsThere() &&
            pending->builder.Step(static_cast<std::size_t>(std::max(1, SceneManager::objectsPerFrame)));
        // Finish runs in the same frame as the last Step, with no yield between, so nothing can
        // destroy objects between building them and resolving their references.
        if (!stepped || (pending->builder.built() && !pending->builder.Finish())) {
            fail();
            co_return;
        }
        // Building makes up the first 0.9 of the progress: with half of the objects built it reads
        // 0.45, with all of them 0.9.
        operation->SetProgress(0.9f * pending->builder.progress());
        if (pending->builder.built()) break;
        co_yield nullptr;
    }
    // If activation is allowed already, this does not yield and the scene wakes up in the frame
    // that finished building it.
    while (!operation->allowSceneActivation)
        co_yield nullptr;
    // The wait above may have lasted many frames, so the scene is looked up once more.
    if (!pending->SceneIsThere()) {
        fail();
        co_return;
    }
    // A scene that was unloaded during its own activation is dropped from the operation, which
    // would otherwise keep a dangling pointer. The load still counts as successful.
    if (!Activate(pending->scene, operation->mode())) operation->SetScene(nullptr);
    operation->SetProgress(1.0f);
    operation->Complete(false);
}

// Takes an id instead of a pointer, as the scene may go during the frame in between; the operation
// then completes without unloading anything.
Routine RunUnload(std::uint64_t sceneId, std::shared_ptr<SceneUnloadOperation> operation) {
    co_yield nullptr;
    if (Scene* scene = LoadedScene(sceneId)) {
        Loop::Instance().UnloadScene(scene);
        // Comes after the unload, because the scene just removed may have been the active one.
        RepairActiveScene();
    }
    operation->Complete();
}

} // namespace

void SceneLoadOperation::OnCompleted(std::function<void(SceneLoadOperation&)> callback) {
    if (_done)
        callback(*this);
    else
        _callbacks.push_back(std::move(callback));
}

void SceneLoadOperation::Complete(bool failed) {
    _failed = failed;
    _done = true;
    // The flags are set first, so a callback that calls OnCompleted again is answered at once and
    // does not add to the list.
    auto callbacks = std::move(_callbacks);
    for (auto& callback : callbacks)
        callback(*this);
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    auto operation = std::make_shared<SceneLoadOperation>(std::string(name), mode);
    Loop::Instance().routines().Start(RunLoad(operation), nullptr);
    return operation;
}

// Runs all steps in one call without yielding, so the checks that RunLoad makes between frames are
// not needed. Also returns null when the scene was unloaded during its own activation.
Scene* SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    std::unique_ptr<PendingScene> pending = BeginScene(name);
    if (!pending) return nullptr;
    if (!pending->builder.Step(std::numeric_limits<std::size_t>::max()) || !pending->builder.Finish()) {
        Discard(*pending);
        return nullptr;
    }
    return Activate(pending->scene, mode) ? pending->scene : nullptr;
}

std::shared_ptr<SceneUnloadOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
    Loop& loop = Loop::Instance();
    if (!scene || !IsLoaded(scene)) {
        Debug::LogError("SceneManager.UnloadSceneAsync: the scene is not loaded.");
        return nullptr;
    }
    if (scene == loop.dontDestroyOnLoadScene()) {
        Debug::LogError("SceneManager.UnloadSceneAsync: the scene kept across loads cannot be unloaded.");
        return nullptr;
    }
    // The scene kept across loads does not count: with only that one and this scene loaded, the
    // count is 0 and the request is refused.
    auto others = std::count_if(loop.loadedScenes().begin(), loop.loadedScenes().end(),
                                [&](Scene* s) { return s != scene && s != loop.dontDestroyOnLoadScene(); });
    if (others == 0) {
        Debug::LogError("SceneManager.UnloadSceneAsync: the last loaded scene cannot be unloaded.");
        return nullptr;
    }
    auto operation = std::make_shared<SceneUnloadOperation>();
    loop.routines().Start(RunUnload(scene->id(), operation), nullptr);
    return operation;
}

std::shared_ptr<SceneUnloadOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    Scene* scene = GetSceneByName(name);
    if (!scene) {
        Debug::LogError("SceneManager.UnloadSceneAsync: no loaded scene is called '" + std::string(name) +
                        "'.");
        return nullptr;
    }
    return UnloadSceneAsync(scene);
}

Scene* SceneManager::GetActiveScene() {
    return Loop::Instance().activeScene();
}

bool SceneManager::SetActiveScene(Scene* scene) {
    // IsLoaded only compares addresses and does not read the scene, so a scene still being built
    // is turned down here as well.
    if (!scene || !IsLoaded(scene)) return false;
    Loop::Instance().SetActiveScene(scene);
    return true;
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (Scene* scene : Loop::Instance().loadedScenes())
        if (scene->name() == name) return scene;
    return nullptr;
}

Event<Scene*, LoadSceneMode>& SceneManager::sceneLoaded() {
    return Assets::AssetWorld::Get().sceneLoaded;
}

} // namespace Engine
