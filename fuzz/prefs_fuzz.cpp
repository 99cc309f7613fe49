// The preference file: whatever reads must write a file that reads back as the same values.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/prefs/PrefsFormat.h"
#include "support/RoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Engine::PrefMap values;
    std::string error;
    // A refused file ends the run normally, and its error text is not looked at.
    if (!Engine::DecodePrefs(text, values, error)) return 0;
    // Encoded texts are compared, not maps, so EncodePrefs must write equal maps as equal bytes.
    FuzzSupport::CheckRoundTrip(
        "the preference file", values,
        [](const std::string& written) -> std::optional<Engine::PrefMap> {
            // A new map, so an entry lost in writing cannot be hidden by one left from the first
            // decode.
            Engine::PrefMap again;
            std::string ignored;
            if (!Engine::DecodePrefs(written, again, ignored)) return std::nullopt;
            return again;
        },
        [](const Engine::PrefMap& map) {
            std::string written;
            Engine::EncodePrefs(map, written);
            return written;
        });
    return 0;
}
