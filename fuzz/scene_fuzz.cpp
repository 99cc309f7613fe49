// Scene files, built as the scene manager builds them (into a scene that is not loaded, so nothing
// wakes up): accepted or rejected, nothing of the file may be left once it is removed.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/assets/AssetWorld.h"
#include "platform/assets/ObjectTreeBuilder.h"
#include "support/AssetScenes.h"
#include "support/FuzzEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::UseEngine();
    using Engine::Assets::ObjectTreeBuilder;
    const std::string file = FuzzSupport::WriteScratchFile(
        "Fuzzed.scene", std::string_view(reinterpret_cast<const char*>(data), size));
    ObjectTreeBuilder builder(file, ObjectTreeBuilder::Scope::Scene,
                              Engine::Assets::AssetWorld::Get().staging);
    // Small steps, as an asynchronous load takes them.
    bool built = builder.Begin();
    while (built && !builder.built())
        built = builder.Step(3);
    built = built && builder.Finish();
    builder.Abort();
    FuzzSupport::RequireNothingLeftBehind(built ? "a scene removed after its load" : "a rejected scene");
    return 0;
}
