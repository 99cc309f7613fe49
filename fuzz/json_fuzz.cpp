// The one entry for outside JSON text: a value it accepts must print as text it accepts again, unchanged.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/json/Json.h"
#include "support/RoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Engine::Json value;
    if (!Engine::TryParseJson(text, value)) return 0;
    FuzzSupport::CheckRoundTrip(
        "JSON text", value,
        [](const std::string& written) -> std::optional<Engine::Json> {
            Engine::Json again;
            if (!Engine::TryParseJson(written, again)) return std::nullopt;
            return again;
        },
        [](const Engine::Json& json) { return json.dump(); });
    return 0;
}
