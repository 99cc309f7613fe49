/*
 * Builds and sends the cross-promotion's web requests and waits for their answers. The Create
 * methods hand their request to Send, which limits the answer size and returns the pending
 * operation; AsyncWebRequest then runs a routine that calls the handler and disposes of the
 * request. Server address, game id and platform come from TovGm's host, so TovGm must be
 * constructed first.
 */
#include "backend/CrossPromotionWebHandler.h"

#include "backend/TovGm.h"
#include "backend/TovGmHelper.h"
#include "runtime/coroutines/CoroutineWorker.h"

namespace Tovane::GameMaster {
namespace {

// Takes both arguments by value: the routine outlives the call that made it, so it has to own the
// operation and the handler.
Engine::Routine Await(CrossPromotionWebHandler::Operation operation,
                      std::function<void(Engine::WebRequest&)> responseHandler) {
    co_yield operation;
    if (responseHandler) responseHandler(operation->webRequest());
    // Disposed as soon as the handler returns, so a handler must copy whatever it wants to keep.
    // Without a handler the request is still disposed of.
    operation->webRequest().Dispose();
}

CrossPromotionWebHandler::Operation Send(std::shared_ptr<Engine::WebRequest> request) {
    // Set before sending, so the limit is in place when the answer starts to arrive.
    request->maxResponseBytes = TovGmHelper::MaxAnswerBytes;
    return request->SendWebRequest();
}

} // namespace

std::string CrossPromotionWebHandler::TovGmCrossPromotionUrl() {
    return TovGm::Host()->ServerUrl() + "/crossPromotion";
}

CrossPromotionWebHandler::Operation
CrossPromotionWebHandler::CreateTovGetCrossPromotionRequest(const std::string& lastPromotionId,
                                                            const std::vector<std::string>& shownPromotions) {
    const TovGmHost& host = *TovGm::Host();
    std::string shown;
    // The comma is added only once there is text before it: "a" and "b" give "a,b", and an empty
    // list sends an empty field.
    for (const std::string& id : shownPromotions)
        shown += (shown.empty() ? "" : ",") + id;
    Engine::WWWForm form;
    form.AddField("playerId", std::to_string(TovGm::PlayerId()));
    form.AddField("gameId", std::to_string(host.GameId()));
    form.AddField("shownPromotions", shown);
    form.AddField("platform", std::to_string(host.PlatformId()));
    if (!lastPromotionId.empty()) form.AddField("lastPromotionId", lastPromotionId);
    return Send(TovGmHelper::Post(TovGmCrossPromotionUrl() + "/getPromotion", form));
}

CrossPromotionWebHandler::Operation
CrossPromotionWebHandler::CreateImpressionTrackRequest(const CrossPromotionData& data) {
    return Send(Engine::WebRequest::Get(data.ImpressionUrl));
}

CrossPromotionWebHandler::Operation
CrossPromotionWebHandler::CreateTovAdClickRequest(const CrossPromotionData& data) {
    const TovGmHost& host = *TovGm::Host();
    using Engine::WWWForm;
    // The promotion id is text and needs escaping; the other query values are decimal numbers.
    return Send(Engine::WebRequest::Get(
        host.ServerUrl() + "/crossPromotion/click?playerId=" + std::to_string(TovGm::PlayerId()) +
        "&gameId=" + std::to_string(host.GameId()) + "&promotionId=" + WWWForm::Escape(data.Id) +
        "&platform=" + std::to_string(host.PlatformId())));
}

CrossPromotionWebHandler::Operation
CrossPromotionWebHandler::CreateAdjustTrackRequest(const CrossPromotionData& data) {
    return Send(Engine::WebRequest::Get(data.AdjustUrl));
}

void CrossPromotionWebHandler::AsyncWebRequest(Operation operation,
                                               std::function<void(Engine::WebRequest&)> responseHandler) {
    Coroutines::CoroutineWorker::Instance()->StartCoroutine(
        Await(std::move(operation), std::move(responseHandler)));
}

} // namespace Tovane::GameMaster
