#pragma once
#include "platform/core/GameObject.h"
#include "platform/reflection/FieldCopier.h"

namespace Game::Scripts {

/// Adds every object, transform and component of a template to the map with its counterpart in a
/// copy Instantiate made of it (matched by place in the tree and by type).
void AddCopyPairs(const Engine::GameObject& original, Engine::GameObject& copy,
                  Engine::Reflection::CopyMap& copies);

/// Instantiates the template as a root of the active scene with its references into the trees
/// already in copies redirected to their copies (the template's own are redirected as always). The
/// fields are final before anything of the copy wakes.
Engine::GameObject* InstantiateBeside(Engine::GameObject& original, Engine::Reflection::CopyMap& copies);

} // namespace Game::Scripts
