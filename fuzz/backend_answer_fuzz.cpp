// A backend answer of any path: the envelope every path decodes, then what the paths take from an
// accepted one (the initialize answer's player id, game settings and promotion; the getPromotion
// answer's promotion). The game settings must survive their record's JSON form.
#include <cstddef>
#include <cstdint>
#include <string>

#include "backend/CrossPromotionData.h"
#include "backend/TovGm.h"
#include "backend/TovGmHelper.h"
#include "platform/json/JsonRecord.h"
#include "support/RoundTrip.h"

namespace {

using Tovane::GameMaster::CrossPromotionData;
using Tovane::GameMaster::TovGmGameSettings;

std::optional<TovGmGameSettings> ReadGameSettings(const std::string& text) {
    Engine::Json json;
    TovGmGameSettings settings;
    if (!Engine::TryParseJson(text, json) || !Engine::FromJson(json, settings)) return std::nullopt;
    return settings;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Engine::Json answer;
    if (!Tovane::GameMaster::TovGmHelper::GetServerResult(text, answer)) return 0;
    std::int64_t playerId = 0;
    TovGmGameSettings gameSettings;
    if (Tovane::GameMaster::TovGm::ReadAnswer(answer, playerId, gameSettings))
        FuzzSupport::CheckRoundTrip("the game settings", gameSettings, ReadGameSettings,
                                    [](const TovGmGameSettings& s) { return Engine::ToJson(s).dump(); });
    CrossPromotionData promotion;
    (void)CrossPromotionData::FromMap(answer, promotion);
    if (auto offered = answer.find("crossPromotion"); offered != answer.end())
        (void)CrossPromotionData::FromMap(*offered, promotion);
    return 0;
}
