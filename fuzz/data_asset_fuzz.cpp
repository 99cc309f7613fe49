// Data asset files: an asset read from a file must write as a file that reads as the same asset.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/assets/DataAsset.h"
#include "support/FuzzEngine.h"
#include "support/RoundTrip.h"

namespace {

// The file text of the asset the text loads as, or none when it is rejected.
std::optional<std::string> LoadAndWrite(const std::string& text) {
    auto* asset = dynamic_cast<Engine::DataAsset*>(
        Engine::Assets::LoadDataAssetFile(FuzzSupport::WriteScratchFile("Fuzzed.asset", text)));
    if (!asset) return std::nullopt;
    const Engine::Assets::DataAssetType* type = Engine::Assets::DataAssetTypes::Of(*asset);
    if (!type) FuzzSupport::Fail("a data asset", "its type is not registered");
    std::string written =
        Engine::Json{{"type", type->name}, {"fields", Engine::WriteDataAssetFields(*asset)}}.dump(2);
    Engine::Object::DestroyImmediate(asset);
    return written;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::UseEngine();
    const std::optional<std::string> written =
        LoadAndWrite(std::string(reinterpret_cast<const char*>(data), size));
    if (written) FuzzSupport::CheckRewritten("the data asset", *written, LoadAndWrite(*written));
    return 0;
}
