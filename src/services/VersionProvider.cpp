/*
 * Finds the build information once and hands out the same object afterwards, using a
 * default-constructed one when the asset cannot be loaded as this type.
 */
#include "services/VersionProvider.h"

#include <memory>

#include "platform/assets/Resources.h"

TOV_DATA_ASSET(Tovane::Services::VersionProvider);

namespace Tovane::Services {
namespace {

constexpr const char* AssetName = "Version";

/// The loaded asset belongs to the resources; the stand-in made without one belongs here.
VersionProvider* instance = nullptr;
std::unique_ptr<VersionProvider> defaults;

} // namespace

VersionProvider& VersionProvider::Instance() {
    if (instance) return *instance;
    std::string error;
    instance = dynamic_cast<VersionProvider*>(Engine::Resources::TryLoad(AssetName, error));
    if (!instance) {
        defaults = std::make_unique<VersionProvider>();
        instance = defaults.get();
    }
    return *instance;
}

const Engine::ResetAfterEachEngine VersionProvider::_resetAfterEachEngine(&VersionProvider::Reset);

void VersionProvider::Reset() {
    // The pointer goes first because it may point into defaults; the next Instance() call loads
    // again.
    instance = nullptr;
    defaults.reset();
}

} // namespace Tovane::Services
