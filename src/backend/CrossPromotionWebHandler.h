#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/CrossPromotionData.h"
#include "platform/net/WebRequest.h"

namespace Tovane::GameMaster {

/// The cross-promotion's requests; each is sent at once and its pending operation returned.
class CrossPromotionWebHandler {
public:
    using Operation = std::shared_ptr<Engine::WebRequestAsyncOperation>;

    /// The server address + "/crossPromotion".
    static std::string TovGmCrossPromotionUrl();
    /// POST "/getPromotion": playerId, gameId, shownPromotions (joined with ","), platform, then
    /// lastPromotionId when not empty.
    static Operation CreateTovGetCrossPromotionRequest(const std::string& lastPromotionId,
                                                       const std::vector<std::string>& shownPromotions);
    /// GET of the promotion's impression link.
    static Operation CreateImpressionTrackRequest(const CrossPromotionData& data);
    /// GET "/crossPromotion/click?playerId=..&gameId=..&promotionId=..&platform=..", values encoded.
    static Operation CreateTovAdClickRequest(const CrossPromotionData& data);
    /// GET of the promotion's attribution link.
    static Operation CreateAdjustTrackRequest(const CrossPromotionData& data);
    /// Waits for the operation (a plain routine, so any number run at once), then calls the handler.
    static void AsyncWebRequest(Operation operation,
                                std::function<void(Engine::WebRequest&)> responseHandler);
};

} // namespace Tovane::GameMaster
