#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/reflection/ReadContext.h"

namespace Engine {
class GameObject;
}

namespace Engine::Assets {

/// How a file finds the object a path in it names; null with outError set when there is none.
using FindInFile = std::function<GameObject*(const std::string& path, std::string& outError)>;

/// Resolves every reference and event-list target the context queued while reading a file:
/// {"asset": ...} references load their asset (and find the path inside a prefab's template), other
/// paths go to findInFile, then ":Type" picks the component. False after the first failure, which the
/// context records with the reference's place.
[[nodiscard]] bool ResolveReferences(Reflection::ReadContext& context, const FindInFile& findInFile);

/// The object at the path below root ("" is root itself), or null.
GameObject* FindBelow(GameObject* root, std::string_view path);

} // namespace Engine::Assets
