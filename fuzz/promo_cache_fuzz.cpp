// The promotions kept on the device ("CachedCrossPromotions"): what the cache manager loads from the
// stored text and saves again must load and save as the same text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "backend/CrossPromoCacheManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "support/FuzzEngine.h"
#include "support/RoundTrip.h"

namespace {

using Tovane::GameMaster::CrossPromoCacheManager;

// The stored text after a start that loaded it and saved the records again.
std::string LoadAndSave(const std::string& stored) {
    Engine::PlayerPrefs::SetString(CrossPromoCacheManager::InfoKey, stored);
    CrossPromoCacheManager::Initialize();
    CrossPromoCacheManager::SaveInfo();
    return Engine::PlayerPrefs::GetString(CrossPromoCacheManager::InfoKey);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::UseEngine();
    const std::string saved = LoadAndSave(std::string(reinterpret_cast<const char*>(data), size));
    FuzzSupport::CheckRewritten("the cached promotions", saved, LoadAndSave(saved));
    FuzzSupport::StepFrame();
    return 0;
}
