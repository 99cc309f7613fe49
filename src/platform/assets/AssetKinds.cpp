/*
 * Keeps one process-wide list that ties a file extension to its load and unload functions; prefabs
 * and data assets are in it from the start, and Register appends others.
 */
#include "platform/assets/AssetKinds.h"

#include "platform/assets/DataAsset.h"
#include "platform/assets/PrefabFile.h"
#include "platform/core/Debug.h"
#include "platform/core/Object.h"

namespace Engine {
namespace {

// Built on first use, so registrations made during static initialisation find it ready; a deque
// keeps references to its elements valid as it grows.
std::deque<AssetKind>& Kinds() {
    static std::deque<AssetKind> kinds{
        AssetKind{Assets::kPrefabExtension, &Assets::LoadPrefabFile, &Object::DestroyImmediate},
        AssetKind{Assets::kDataAssetExtension, &Assets::LoadDataAssetFile, &Object::DestroyImmediate}};
    return kinds;
}

} // namespace

void AssetKinds::Register(AssetKind kind) {
    for (const AssetKind& known : Kinds())
        if (known.extension == kind.extension) {
            Debug::LogError("The asset kind '" + kind.extension + "' is registered twice.");
            return;
        }
    Kinds().push_back(std::move(kind));
}

const std::deque<AssetKind>& AssetKinds::All() {
    return Kinds();
}

} // namespace Engine
