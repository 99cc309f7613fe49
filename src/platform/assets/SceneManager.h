#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Routine.h"

namespace Engine {

class Scene;

enum class LoadSceneMode {
    /// The loaded scenes are unloaded (all but the one kept across loads) and the new one is active.
    Single = 0,
    /// The new scene joins the loaded ones; the active scene stays.
    Additive = 1,
};

/// An asynchronous scene load. Routines may co_yield it.
/// Progress rises to 0.9 while the scene's objects are built; with allowSceneActivation false the
/// operation holds there (not done) until it is set; activation follows in the routine phase of a
/// frame (the same frame when set during Update, else the next), and the operation is done with
/// progress 1. A failed load is done with failed() true and no scene.
class SceneLoadOperation final : public AsyncOperation {
public:
    SceneLoadOperation(std::string name, LoadSceneMode mode) : _name(std::move(name)), _mode(mode) {}

    /// When false, the built scene waits at 0.9 for this to be set.
    bool allowSceneActivation = true;

    bool isDone() const override { return _done; }
    float progress() const override { return _progress; }
    bool failed() const { return _failed; }
    const std::string& sceneName() const { return _name; }
    LoadSceneMode mode() const { return _mode; }
    /// The scene being loaded (not loaded yet until activation), or null after a failure.
    Scene* scene() const { return _scene; }
    /// Calls back once the operation is done: at once when it is done already.
    void OnCompleted(std::function<void(SceneLoadOperation&)> callback);

    // Engine internals.
    void SetScene(Scene* scene) { _scene = scene; }
    void SetProgress(float progress) { _progress = progress; }
    void Complete(bool failed);

private:
    std::string _name;
    LoadSceneMode _mode;
    Scene* _scene = nullptr;
    float _progress = 0;
    bool _done = false;
    bool _failed = false;
    std::vector<std::function<void(SceneLoadOperation&)>> _callbacks;
};

/// An asynchronous scene unload; done on the frame after it was asked for.
class SceneUnloadOperation final : public AsyncOperation {
public:
    bool isDone() const override { return _done; }

    // Engine internals.
    void Complete() { _done = true; }

private:
    bool _done = false;
};

/// Loads scene files (<assets root>/scenes/<name>.scene, see assets/README.md) into scenes, and
/// unloads scenes. A file that cannot be read or is malformed is rejected with one logged error
/// naming the file and the place in it; nothing of it is left anywhere. Needs the engine.
class SceneManager {
public:
    static constexpr int kDefaultObjectsPerFrame = 64;
    /// Objects built per frame by asynchronous loads; back to the default when the engine shuts down.
    static inline int objectsPerFrame = kDefaultObjectsPerFrame;

    /// Starts loading on the next frame; see SceneLoadOperation.
    static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name,
                                                              LoadSceneMode mode = LoadSceneMode::Single);
    /// Loads and activates the scene now; null (logged) on failure.
    static Scene* LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    /// Unloads a loaded scene on the next frame (its objects are destroyed then). Refused (logged,
    /// null) for a scene that is not loaded, the scene kept across loads, and the last loaded scene.
    static std::shared_ptr<SceneUnloadOperation> UnloadSceneAsync(Scene* scene);
    static std::shared_ptr<SceneUnloadOperation> UnloadSceneAsync(std::string_view name);

    static Scene* GetActiveScene();
    /// Makes a loaded scene the active one (new objects go there); false for others.
    static bool SetActiveScene(Scene* scene);
    /// The first loaded scene with this name, or null.
    static Scene* GetSceneByName(std::string_view name);

    /// Raised after a scene was activated by a load, with the scene and the load's mode.
    static Event<Scene*, LoadSceneMode>& sceneLoaded();
};

} // namespace Engine
