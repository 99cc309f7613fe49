// Prefab files: a template read from a file must dump as a file that reads as the same template, and a
// rejected file must leave nothing behind.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/assets/ObjectDump.h"
#include "platform/assets/PrefabFile.h"
#include "platform/core/GameObject.h"
#include "support/AssetScenes.h"
#include "support/FuzzEngine.h"
#include "support/RoundTrip.h"

namespace {

// The dump of the template the text loads as, or none when it is rejected.
std::optional<std::string> LoadAndDump(const std::string& text) {
    auto* root = dynamic_cast<Engine::GameObject*>(
        Engine::Assets::LoadPrefabFile(FuzzSupport::WriteScratchFile("Fuzzed.prefab", text)));
    if (!root) {
        FuzzSupport::RequireNothingLeftBehind("a rejected prefab");
        return std::nullopt;
    }
    std::string dump = Engine::Dump(*root);
    Engine::Object::DestroyImmediate(root);
    FuzzSupport::RequireNothingLeftBehind("a prefab destroyed after its load");
    return dump;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::UseEngine();
    const std::optional<std::string> dump =
        LoadAndDump(std::string(reinterpret_cast<const char*>(data), size));
    if (dump) FuzzSupport::CheckRewritten("the prefab", *dump, LoadAndDump(*dump));
    return 0;
}
