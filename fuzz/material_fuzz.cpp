// Material files: accepted whole (a material) or refused whole (null, one logged error).
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/Object.h"
#include "platform/render/Material.h"
#include "support/FuzzEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::UseEngine();
    const std::string file = FuzzSupport::WriteScratchFile(
        "Fuzzed.mat", std::string_view(reinterpret_cast<const char*>(data), size));
    if (Engine::Object* material = Engine::Assets::LoadMaterialFile(file))
        Engine::Object::DestroyImmediate(material);
    return 0;
}
