#pragma once
#include <string>

#include "platform/assets/DataAsset.h"
#include "platform/core/EngineSystem.h"

namespace Tovane::Services {

/// Build information: the asset "Version" of the application's assets, or the defaults when the
/// build has none.
class VersionProvider : public Engine::DataAsset {
public:
    std::string Commit = "none-auto";
    int BuildNumber = 1;

    /// Loaded on first use; kept until the engine shuts down.
    static VersionProvider& Instance();

    template <class V> void Fields(V& v) {
        v("Commit", Commit);
        v("BuildNumber", BuildNumber);
    }

private:
    static void Reset();
    static const Engine::ResetAfterEachEngine _resetAfterEachEngine;
};

} // namespace Tovane::Services
