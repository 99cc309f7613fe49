/*
 * Checks for leaked objects by comparing the root counts of the asset world's two scenes with its
 * table of loaded assets.
 */
#include "support/AssetScenes.h"

#include <string>

#include "platform/assets/AssetWorld.h"
#include "platform/assets/PrefabFile.h"
#include "platform/core/Scene.h"
#include "support/RoundTrip.h"

namespace FuzzSupport {

void RequireNothingLeftBehind(std::string_view what) {
    const Engine::Assets::AssetWorld& world = Engine::Assets::AssetWorld::Get();
    int prefabs = 0;
    // Entries whose asset is null are skipped, as they own no template.
    for (const auto& [path, entry] : world.assets)
        if (entry.asset && entry.kind->extension == Engine::Assets::kPrefabExtension) ++prefabs;
    if (world.staging->rootCount() != 0)
        Fail(what, std::to_string(world.staging->rootCount()) + " objects left in the staging scene");
    // Fails both ways: 3 templates for 2 prefabs is a leftover, 2 for 3 a lost template.
    if (world.templates->rootCount() != prefabs)
        Fail(what, std::to_string(world.templates->rootCount()) + " templates for " +
                       std::to_string(prefabs) + " loaded prefabs");
}

} // namespace FuzzSupport
