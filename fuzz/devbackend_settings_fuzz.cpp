// The local backend's settings file: it is accepted whole or refused with a SettingsError naming it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "DevSettings.h"
#include "support/FuzzEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string file = FuzzSupport::WriteScratchFile(
        "settings.json", std::string_view(reinterpret_cast<const char*>(data), size));
    // Promotions name their video beside the settings file.
    const std::filesystem::path video = std::filesystem::path(file).parent_path() / "promo.mp4";
    if (!std::filesystem::exists(video))
        std::filesystem::create_symlink(TOV_DEVBACKEND_DIR "/promo.mp4", video);
    try {
        (void)DevBackend::LoadSettings(file);
    } catch (const DevBackend::SettingsError&) {
    }
    return 0;
}
