#pragma once
#include <string>

namespace Engine {
class Object;
}

namespace Engine::Assets {

/// The extension of prefab (template) files.
inline constexpr const char* kPrefabExtension = ".prefab";

/// Reads a prefab file into a template: an inactive object tree in the hidden template scene, where
/// nothing wakes up. Null after logging one error naming the file and the place in it; nothing of a
/// failed file is left anywhere.
Object* LoadPrefabFile(const std::string& file);

} // namespace Engine::Assets
