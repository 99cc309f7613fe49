#pragma once
#include <string>

#include "platform/json/Json.h"

namespace Engine {

class GameObject;

/// The object tree in the file format ({"objects": [record]}; see assets/README.md), every
/// registered component with all its fields. References are written as a prefab file would:
/// paths relative to root for targets inside the tree, {"asset": ..., "path": ...} for loaded
/// assets; a target elsewhere is written {"outside": "Scene/Root/Child:Type"}, which no file may hold.
Json WriteObjectTree(const GameObject& root);

/// WriteObjectTree as indented text: a readable dump for tests and debugging. The copy of a tree
/// dumps the same as its original, except for references that leave the tree.
std::string Dump(const GameObject& root);

} // namespace Engine
