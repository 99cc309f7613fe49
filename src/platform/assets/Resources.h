#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace Engine {

class ResourceRequest;

/// Assets loaded from files under the assets root, by path without extension ("prefabs/Bullet"
/// for <root>/prefabs/Bullet.prefab). A path that ends in a known asset extension is taken with it
/// removed. A loaded asset is shared by every load of its path until UnloadAsset. Prefabs load as
/// templates: inactive object trees in a hidden scene, never awake; Instantiate makes live copies.
/// Needs the engine; the loaded assets and the root are reset when the engine shuts down.
class Resources {
public:
    /// Where assets are read from; empty restores the built-in folder (TOV_ASSETS_DIR).
    static void SetRoot(std::string path);
    static std::string root();

    /// The asset, loaded now if it was not loaded yet; null (logged) when there is no such file or
    /// it cannot be read.
    static Object* Load(std::string_view path);
    template <class T> static T* Load(std::string_view path) { return dynamic_cast<T*>(Load(path)); }
    /// Loads on a later frame; the request is done then (see ResourceRequest).
    static std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path);
    /// Frees a loaded asset (a prefab's template is destroyed; references to it read null).
    /// Copies made from it are not touched. Anything else is refused (logged).
    static void UnloadAsset(Object* asset);

    /// The path an asset was loaded from (without extension), or empty when it is not a loaded asset.
    static std::string PathOf(const Object* asset);
    /// The path without a trailing known asset extension, in normal form ("a/./b/../c" -> "a/c").
    static std::string WithoutExtension(std::string_view path);

    // Engine internals.
    /// Load without logging: null with outError set when there is no such asset (or the assets
    /// refer to each other in a circle); null with outError empty when the file was found but
    /// rejected (its loader logged why).
    static Object* TryLoad(std::string_view path, std::string& outError);
};

/// An asynchronous asset load. Routines may co_yield it.
class ResourceRequest final : public AsyncOperation {
public:
    explicit ResourceRequest(std::string path) : _path(std::move(path)) {}

    bool isDone() const override { return _done; }
    float progress() const override { return _done ? 1.0f : 0.0f; }
    const std::string& path() const { return _path; }
    /// The loaded asset once done; null before, or when the load failed.
    Object* asset() const { return _asset.get(); }
    template <class T> T* asset() const { return dynamic_cast<T*>(asset()); }
    /// Calls back once the request is done: at once when it is done already.
    void OnCompleted(std::function<void(ResourceRequest&)> callback);

    // Engine internals.
    void Complete(Object* asset);

private:
    std::string _path;
    Ref<Object> _asset;
    bool _done = false;
    std::vector<std::function<void(ResourceRequest&)>> _callbacks;
};

} // namespace Engine
