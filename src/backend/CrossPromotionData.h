#pragma once
#include <string>
#include <vector>

#include "platform/json/Json.h"

namespace Tovane::GameMaster {

/// One promotion of another game, as the backend sends it and as it is kept on the device.
struct CrossPromotionData {
    std::string Id;
    std::string GameId;
    std::string GameName;
    std::string ImpressionUrl;
    std::string StoreUrl;
    std::string AdjustUrl;
    std::string UrlScheme;
    /// Full path of the cached video; empty until a download was written.
    std::string CachedVideoLocalPath;
    std::string VideoUrl;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("Id", self.Id);
        field("GameId", self.GameId);
        field("GameName", self.GameName);
        field("ImpressionUrl", self.ImpressionUrl);
        field("StoreUrl", self.StoreUrl);
        field("AdjustUrl", self.AdjustUrl);
        field("UrlScheme", self.UrlScheme);
        field("CachedVideoLocalPath", self.CachedVideoLocalPath);
        field("VideoUrl", self.VideoUrl);
    }

    /// Reads the seven keys "id", "gameId", "videoUrl", "gameName", "impressionUrl", "storeUrl" and
    /// "adjustUrl" (text forms) from a map; false, with outData untouched, when any is missing or
    /// holds a list or a map.
    [[nodiscard]] static bool FromMap(const Engine::Json& info, CrossPromotionData& outData);
};

/// The promotions kept on the device ("CachedCrossPromotions").
struct CrossPromotionCacheInfo {
    std::vector<CrossPromotionData> Promotions;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("Promotions", self.Promotions);
    }
};

} // namespace Tovane::GameMaster
