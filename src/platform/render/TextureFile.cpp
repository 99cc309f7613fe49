#include "platform/assets/AssetKinds.h"
#include "platform/render/Texture.h"

namespace Engine {
namespace {

// PNG files under the assets root load as Texture2D: {"asset": "textures/Crate"}.
const AssetKindRegistration pngKind{
    AssetKind{".png", [](const std::string& file) -> Object* { return Texture2D::LoadPng(file); },
              &Object::DestroyImmediate}};

} // namespace
} // namespace Engine
