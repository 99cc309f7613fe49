#include "backend/CrossPromotionData.h"

namespace Tovane::GameMaster {

bool CrossPromotionData::FromMap(const Engine::Json& info, CrossPromotionData& outData) {
    if (!info.is_object()) return false;
    // A list or a map is no id, name or address: its text form would pass for one.
    for (const char* key : {"id", "gameId", "videoUrl", "gameName", "impressionUrl", "storeUrl", "adjustUrl"})
        if (!info.contains(key) || info[key].is_structured()) return false;
    CrossPromotionData data;
    data.Id = Engine::ToText(info["id"]);
    data.GameId = Engine::ToText(info["gameId"]);
    data.VideoUrl = Engine::ToText(info["videoUrl"]);
    data.GameName = Engine::ToText(info["gameName"]);
    data.ImpressionUrl = Engine::ToText(info["impressionUrl"]);
    data.StoreUrl = Engine::ToText(info["storeUrl"]);
    data.AdjustUrl = Engine::ToText(info["adjustUrl"]);
    outData = std::move(data);
    return true;
}

} // namespace Tovane::GameMaster
