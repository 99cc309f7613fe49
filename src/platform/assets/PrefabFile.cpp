/*
 * Builds a whole prefab file in the staging scene within one call, then moves its root to the
 * templates scene once its references are resolved.
 */
#include "platform/assets/PrefabFile.h"

#include <limits>

#include "platform/assets/AssetWorld.h"
#include "platform/assets/ObjectTreeBuilder.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

namespace Engine::Assets {

Object* LoadPrefabFile(const std::string& file) {
    AssetWorld& world = AssetWorld::Get();
    ObjectTreeBuilder builder(file, ObjectTreeBuilder::Scope::Prefab, world.staging);
    if (!builder.Begin() || !builder.Step(std::numeric_limits<std::size_t>::max()) || !builder.Finish()) {
        builder.Abort();
        Debug::LogError(builder.error());
        return nullptr;
    }
    // Exactly one root exists here, because Begin ran with Scope::Prefab.
    GameObject* root = builder.roots().front();
    MoveRoot(root, world.templates);
    return root;
}

} // namespace Engine::Assets
