/*
 * Finds asset files under the root, loads them through the loader of their kind and keeps the
 * results in AssetWorld under a normalized path. Load, LoadAsync and nested references all end in
 * TryLoad, which answers from that cache first, then refuses circles, then looks for a file. The
 * list of paths being loaded grows and shrinks with nested TryLoad calls, which is how a circle
 * shows up.
 */
#include "platform/assets/Resources.h"

#include <algorithm>
#include <filesystem>

#include "platform/assets/AssetWorld.h"
#include "platform/core/Debug.h"
#include "platform/core/Loop.h"

namespace Engine {
namespace {

using Assets::AssetWorld;

// Holds its own share of the request, so the load completes even if the caller drops the one it
// was given.
Routine LoadLater(std::shared_ptr<ResourceRequest> request) {
    co_yield nullptr;
    request->Complete(Resources::Load(request->path()));
}

// With "a" and "b" loading and "a" asked for again, gives "a -> b -> a".
std::string Chain(const std::vector<std::string>& loading, const std::string& last) {
    std::string text;
    for (const std::string& path : loading)
        text += path + " -> ";
    return text + last;
}

} // namespace

void Resources::SetRoot(std::string path) {
    AssetWorld::Get().root = std::move(path);
}

std::string Resources::root() {
    const std::string& set = AssetWorld::Get().root;
    return set.empty() ? std::string(TOV_ASSETS_DIR) : set;
}

std::string Resources::WithoutExtension(std::string_view path) {
    for (const AssetKind& kind : AssetKinds::All())
        if (path.ends_with(kind.extension)) {
            path.remove_suffix(kind.extension.size());
            // At most one extension is removed: with ".prefab" a known kind, "x.prefab.prefab"
            // becomes "x.prefab".
            break;
        }
    // One file is one asset however its path is spelled ("a/../b", "./b").
    return std::filesystem::path(path).lexically_normal().generic_string();
}

Object* Resources::TryLoad(std::string_view path, std::string& outError) {
    AssetWorld& world = AssetWorld::Get();
    std::string key = WithoutExtension(path);
    if (auto it = world.assets.find(key); it != world.assets.end()) {
        if (Object* asset = it->second.asset.get()) return asset;
        world.assets.erase(it); // destroyed by someone else: load it again
    }
    if (std::find(world.loading.begin(), world.loading.end(), key) != world.loading.end()) {
        outError = "the assets refer to each other in a circle: " + Chain(world.loading, key);
        return nullptr;
    }
    const AssetKind* found = nullptr;
    std::string file;
    for (const AssetKind& kind : AssetKinds::All()) {
        std::string candidate = root() + "/" + key + kind.extension;
        std::error_code unreadable; // a name too long, a loop of links: no such asset either
        if (!std::filesystem::is_regular_file(candidate, unreadable)) continue;
        // The key has no extension, so two files that differ only in their kind would share one
        // cache entry; the search goes through the remaining kinds after a match to detect this.
        if (found) {
            outError = "the asset '" + key + "' is ambiguous: " + file + " and " + candidate;
            return nullptr;
        }
        found = &kind;
        file = std::move(candidate);
    }
    if (!found) {
        outError = "there is no asset '" + key + "' in " + root();
        return nullptr;
    }
    // The key stays listed while the loader runs, since loading a prefab can call TryLoad again
    // for the assets it refers to.
    world.loading.push_back(key);
    Object* asset = found->load(file); // logs its own errors
    world.loading.pop_back();
    // Failures are not cached, so the next request for the path tries the file again.
    if (asset) world.assets[key] = AssetWorld::Entry{asset, found};
    return asset;
}

Object* Resources::Load(std::string_view path) {
    std::string error;
    Object* asset = TryLoad(path, error);
    // An empty error means the loader has already logged the failure; logging here too would
    // report it twice.
    if (!asset && !error.empty()) Debug::LogError("Resources.Load: " + error + ".");
    return asset;
}

std::shared_ptr<ResourceRequest> Resources::LoadAsync(std::string_view path) {
    auto request = std::make_shared<ResourceRequest>(std::string(path));
    Loop::Instance().routines().Start(LoadLater(request), nullptr);
    return request;
}

void Resources::UnloadAsset(Object* asset) {
    AssetWorld& world = AssetWorld::Get();
    for (auto it = world.assets.begin(); it != world.assets.end(); ++it)
        if (asset && it->second.asset.get() == asset) {
            // Copied out first, because erasing the entry invalidates the iterator. The entry is
            // gone before the asset is freed, so a lookup made meanwhile cannot find it.
            const AssetKind* kind = it->second.kind;
            world.assets.erase(it);
            kind->unload(asset);
            return;
        }
    Debug::LogError("Resources.UnloadAsset: the object is not a loaded asset.");
}

std::string Resources::PathOf(const Object* asset) {
    if (!asset) return {};
    for (const auto& [path, entry] : AssetWorld::Get().assets)
        if (entry.asset.get() == asset) return path;
    return {};
}

void ResourceRequest::OnCompleted(std::function<void(ResourceRequest&)> callback) {
    if (_done)
        callback(*this);
    else
        _callbacks.push_back(std::move(callback));
}

void ResourceRequest::Complete(Object* asset) {
    _asset = asset;
    _done = true;
    // Moved into a local, so whatever the callbacks captured, perhaps a share of this request, is
    // released when they have run.
    auto callbacks = std::move(_callbacks);
    for (auto& callback : callbacks)
        callback(*this);
}

} // namespace Engine
