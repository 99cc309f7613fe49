#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/SceneManager.h"
#include "platform/core/Behaviour.h"
#include "platform/reflection/EventList.h"

namespace Game::Scripts {

/// One scene load as the loader reports it.
struct SceneLoadingOperationInfo {
    std::shared_ptr<Engine::SceneLoadOperation> Operation;
    int SceneIndex = 0;
    float Progress = 0;
};

/// The list type of the loader's progress and ready events.
using AsyncLoadProgressEvent = Engine::EventList<SceneLoadingOperationInfo>;

/// Sits in the splash scene and brings the game scene in behind it: loads scene _sceneIndex with
/// activation held back, reports progress every frame and raises _sceneReady every frame from 90 %
/// on until something allows the activation.
class AutoLoader : public Engine::Behaviour {
public:
    void Start() override;
    /// Starts the load (Start does it once by itself).
    void LoadScene();
    /// Lets the loaded scene become active.
    void ActivateScene();
    /// Starts unloading the splash scene.
    void DeactivateSplash();

    AsyncLoadProgressEvent& ProgressCallback() { return _progressCallback; }
    AsyncLoadProgressEvent& SceneReady() { return _sceneReady; }
    const std::shared_ptr<Engine::SceneLoadOperation>& LoadOperation() const { return _loadOperation; }
    const std::shared_ptr<Engine::SceneUnloadOperation>& UnloadOperation() const { return _unloadOperation; }

    template <class V> void Fields(V& v) {
        v("_sceneNames", _sceneNames);
        v("_sceneIndex", _sceneIndex);
        v("_splashSceneIndex", _splashSceneIndex);
        v("_loadMode", _loadMode);
        v("_progressCallback", _progressCallback);
        v("_sceneReady", _sceneReady);
    }

private:
    Engine::Routine LoadRoutine();
    /// The scene file name of a build index; empty (logged) when there is none.
    std::string SceneName(int index) const;

    /// The build's scenes by index (our scenes are named; indices address this list).
    std::vector<std::string> _sceneNames;
    int _sceneIndex = 0;
    int _splashSceneIndex = 1;
    Engine::LoadSceneMode _loadMode = Engine::LoadSceneMode::Additive;
    AsyncLoadProgressEvent _progressCallback;
    AsyncLoadProgressEvent _sceneReady;
    std::shared_ptr<Engine::SceneLoadOperation> _loadOperation;
    std::shared_ptr<Engine::SceneUnloadOperation> _unloadOperation;
};

} // namespace Game::Scripts
