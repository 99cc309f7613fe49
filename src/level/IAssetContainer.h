#pragma once
#include <string>

#include "platform/core/Object.h"

namespace Game::Scripts {

/// Something that names an asset by path and holds it once loaded (the AssetLoader fills it).
class IAssetContainer {
public:
    virtual ~IAssetContainer() = default;
    /// The loadable path, without extension.
    virtual std::string AssetPath() const = 0;
    virtual Engine::Object* LoadedAssetReference() const = 0;
    virtual void SetLoadedAssetReference(Engine::Object* asset) = 0;
    virtual const std::string& ContainerName() const = 0;
};

} // namespace Game::Scripts
