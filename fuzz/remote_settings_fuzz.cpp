// The remote settings as the initialize answer delivers them (a text holding a JSON map, or the map
// itself) and as they are read back from the device's stored copy when the backend cannot be reached:
// every typed getter must read the same from the stored copy as from the delivery.
#include <cstddef>
#include <cstdint>
#include <string>

#include "backend/TovGmRemoteSettings.h"
#include "support/FuzzEngine.h"
#include "support/RoundTrip.h"

namespace {

using Tovane::GameMaster::TovGmRemoteSettings;

// What every getter reads for every key of the map, as text.
std::string Readings(const Engine::Json& map) {
    Engine::Json readings = Engine::Json::array();
    for (const auto& [key, ignored] : map.items()) {
        readings.push_back(TovGmRemoteSettings::GetInt(key, -1));
        readings.push_back(TovGmRemoteSettings::GetFloat(key, -1));
        readings.push_back(TovGmRemoteSettings::GetBool(key, true));
        readings.push_back(TovGmRemoteSettings::GetString(key, "-"));
        readings.push_back(*TovGmRemoteSettings::GetObject(key, nullptr));
        readings.push_back(TovGmRemoteSettings::GetArray<std::int64_t>(key, {}));
        readings.push_back(TovGmRemoteSettings::GetArray<double>(key, {}));
        readings.push_back(TovGmRemoteSettings::GetArray<bool>(key, {}));
        readings.push_back(TovGmRemoteSettings::GetArray<std::string>(key, {}));
    }
    return readings.dump(-1, ' ', false, Engine::Json::error_handler_t::replace);
}

// Takes the delivery, then the stored copy, and checks both read the same.
void DeliverAndReadBack(TovGmRemoteSettings& remote, const Engine::Json& delivered, const Engine::Json& map) {
    remote.TovGmOnInitialized(Engine::Json{{"settings", delivered}}, {});
    FuzzSupport::StepFrame();
    const std::string fromDelivery = Readings(map);
    remote.InitializeInOfflineMode();
    FuzzSupport::StepFrame();
    FuzzSupport::CheckRewritten("the stored remote settings", fromDelivery, Readings(map));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::UseEngine();
    static TovGmRemoteSettings remote;
    const std::string text(reinterpret_cast<const char*>(data), size);
    Engine::Json map;
    if (!Engine::TryParseJson(text, map) || !map.is_object()) {
        // Not stored: must not disturb anything.
        remote.TovGmOnInitialized(Engine::Json{{"settings", text}}, {});
        FuzzSupport::StepFrame();
        return 0;
    }
    DeliverAndReadBack(remote, text, map);
    DeliverAndReadBack(remote, map, map);
    return 0;
}
