#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/assets/AssetKinds.h"
#include "platform/assets/SceneManager.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace Engine {
class GameObject;
class Scene;
} // namespace Engine

namespace Engine::Assets {

/// The asset state of the running engine (a system of the frame loop): the two hidden scenes
/// (loaded templates; the staging area where objects are built before they are attached), the loaded
/// assets and the scene events. Made with the engine and dropped at the end of its shutdown (assets
/// are freed then), so every engine starts empty. Internal to the assets module.
class AssetWorld final : public EngineSystem {
public:
    /// The running engine's world (there must be one).
    static AssetWorld& Get();

    AssetWorld();
    ~AssetWorld() override;
    const char* name() const override { return "the asset world"; }

    struct Entry {
        Ref<Object> asset;
        const AssetKind* kind;
    };

    /// Never loaded: templates stay asleep here until UnloadAsset.
    Scene* templates = nullptr;
    /// Never loaded: objects are built here, then moved out whole.
    Scene* staging = nullptr;
    /// Loaded assets by path without extension.
    std::unordered_map<std::string, Entry> assets;
    /// Paths being loaded now, innermost last (a reference cycle between files shows here).
    std::vector<std::string> loading;
    std::string root;
    Event<Scene*, LoadSceneMode> sceneLoaded;
};

/// A new root object in the scene. In a scene that is not loaded nothing of it wakes up.
GameObject* CreateObjectIn(Scene* scene, std::string name);
/// Moves a root object from its scene to another (no callbacks run here; the caller refreshes).
void MoveRoot(GameObject* root, Scene* to);

} // namespace Engine::Assets
