#pragma once
#include <deque>
#include <functional>
#include <string>

namespace Engine {

class Object;

/// How one kind of asset file is read: the extension that marks it (".prefab") and the functions
/// that load and free it. Each kind is registered once by the module that owns its type
/// (prefabs are built in), at static initialisation or before the first load.
struct AssetKind {
    /// With the dot: ".prefab".
    std::string extension;
    /// Reads the file at the full path; returns the asset or null after logging one error that names
    /// the file. The asset stays owned by Resources until UnloadAsset or the engine's shutdown.
    std::function<Object*(const std::string& file)> load;
    /// Frees an asset this kind loaded.
    std::function<void(Object* asset)> unload;
};

/// The registered asset kinds, in registration order. Process-wide.
class AssetKinds {
public:
    /// A kind with a taken extension is refused (logged).
    static void Register(AssetKind kind);
    static const std::deque<AssetKind>& All();
};

/// Registers a kind at static initialisation.
struct AssetKindRegistration {
    explicit AssetKindRegistration(AssetKind kind) { AssetKinds::Register(std::move(kind)); }
};

} // namespace Engine
