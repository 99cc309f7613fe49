/*
 * Loads a scene in the background and tells listeners how far it is, leaving the moment of the
 * switch to others. LoadRoutine polls the operation once a frame and raises the events until it is
 * done; ActivateScene releases the held scene, and DeactivateSplash unloads the splash scene
 * separately.
 */
#include "level/AutoLoader.h"

#include "core/stats/RangedStats.h"
#include "platform/core/Debug.h"
#include "platform/reflection/Reflect.h"

TOV_COMPONENT(Game::Scripts::AutoLoader);
TOV_METHOD(Game::Scripts::AutoLoader, ActivateScene);
TOV_METHOD(Game::Scripts::AutoLoader, DeactivateSplash);

namespace Game::Scripts {

void AutoLoader::Start() {
    LoadScene();
}

void AutoLoader::LoadScene() {
    StartCoroutine(LoadRoutine());
}

std::string AutoLoader::SceneName(int index) const {
    if (index < 0 || index >= static_cast<int>(_sceneNames.size())) {
        Engine::Debug::LogError("AutoLoader: there is no scene with index " + std::to_string(index) + ".");
        return {};
    }
    return _sceneNames[static_cast<std::size_t>(index)];
}

Engine::Routine AutoLoader::LoadRoutine() {
    co_yield nullptr;
    std::string name = SceneName(_sceneIndex);
    if (name.empty()) co_return;
    _loadOperation = Engine::SceneManager::LoadSceneAsync(name, _loadMode);
    _loadOperation->allowSceneActivation = false;
    SceneLoadingOperationInfo info{_loadOperation, _sceneIndex, 0};
    while (!_loadOperation->isDone()) {
        Engine::Debug::Log("Progress: " +
                           Tovane::Plugins::TovStats::Models::FloatText(_loadOperation->progress()));
        // From 0.9 on the load is reported as complete, so a progress display can fill up: 0.45 is
        // passed on as 0.45, but 0.9 as 1.
        if (_loadOperation->progress() >= 0.9f) {
            info.Progress = 1;
            _sceneReady.Invoke(info);
        } else {
            info.Progress = _loadOperation->progress();
        }
        _progressCallback.Invoke(info);
        co_yield nullptr;
    }
}

void AutoLoader::ActivateScene() {
    // Before the first load has begun this does nothing, and the call is not remembered:
    // LoadRoutine sets the flag to false when it starts the operation.
    if (_loadOperation) _loadOperation->allowSceneActivation = true;
}

void AutoLoader::DeactivateSplash() {
    std::string name = SceneName(_splashSceneIndex);
    if (!name.empty()) _unloadOperation = Engine::SceneManager::UnloadSceneAsync(name);
}

} // namespace Game::Scripts
