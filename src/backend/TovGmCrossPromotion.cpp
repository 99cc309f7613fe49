/*
 * Obtains promotions, has their videos cached, announces them, and reports impressions and clicks.
 * The first promotion arrives in TovGm's initialize answer; later ones come from
 * GetCrossPromotion, which NotifyPromotionShown calls with the id just shown. Both paths meet in
 * ResolveAndCachePromo, which parses the data, starts the caching routine and raises
 * CrossPromotionIsReady from its callback. A click goes through RedirectToAppPage, which sends two
 * tracking requests and opens the store page.
 */
#include "backend/TovGmCrossPromotion.h"

#include <algorithm>
#include <cctype>

#include "backend/CrossPromoCacheManager.h"
#include "backend/CrossPromotionElement.h"
#include "backend/CrossPromotionWebHandler.h"
#include "backend/TovGmHelper.h"
#include "platform/system/Stopwatch.h"
#include "runtime/coroutines/CoroutineWorker.h"
#include "runtime/events/PendingActions.h"

namespace Tovane::GameMaster {
namespace {

TovGenerics::Utilities::PendingActions<> pending(TovGmCrossPromotion::Initialized);

constexpr int AndroidPlatform = 2;

bool IsStoreIdChar(char c) {
    // The cast matters: std::isalnum is undefined for negative values, which a plain char can hold
    // for non-ASCII bytes.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_';
}

} // namespace

TovGmCrossPromotion::TovGmCrossPromotion() {
    // The action keeps this module's address; TovGm::Reset drops waiting actions before it
    // destroys the modules.
    TovGm::DoAfterInitialized([this](const TovGm::Parameters& parameters, const TovGmGameSettings& settings) {
        InitializeCrossPromotion(parameters, settings);
    });
}

void TovGmCrossPromotion::InitializeCrossPromotion(const TovGm::Parameters& parameters,
                                                   const TovGmGameSettings&) {
    // Done before the promotion is looked up, because ResolveAndCachePromo starts a caching
    // routine straight away.
    CrossPromoCacheManager::Initialize();
    auto found = parameters.find(CrossPromotionKey);
    if (found == parameters.end()) {
        Log.Debug("Server did NOT return any Cross Promotion");
        return;
    }
    // With incomplete data the module stays uninitialized, and actions given to DoAfterInitialized
    // keep waiting.
    if (!ResolveAndCachePromo(*found)) return;
    // Set before the event, so a handler that calls DoAfterInitialized has its action run at once
    // instead of queued.
    _isInitialized = true;
    Log.Info("Initialized Cross Promotion Module!");
    // Read before the raise, since handlers may change the subscriptions while the event runs.
    const bool heard = Initialized.HasSubscribers();
    Initialized.Raise();
    if (heard) Log.Info("CrossPromotionModule.Initialized event fired!");
}

void TovGmCrossPromotion::IsCrossPromotionVisible(bool visible) {
    // Repeated calls with the same value raise nothing; only a change reaches the subscribers.
    if (visible == _isCrossPromotionVisible) return;
    _isCrossPromotionVisible = visible;
    CrossPromotionVisibilityChanged.Raise(visible);
}

void TovGmCrossPromotion::InitializeCrossPromotionElement(CrossPromotionElement* element) {
    _crossPromotionElement = element;
}

CrossPromotionElement* TovGmCrossPromotion::Element() const {
    return _crossPromotionElement.get();
}

void TovGmCrossPromotion::DoAfterInitialized(std::function<void()> action) {
    if (_isInitialized) {
        action();
        return;
    }
    pending.Add(std::move(action));
}

// True means the data was complete and caching has been started, not that the video is ready;
// readiness is announced by CrossPromotionIsReady.
bool TovGmCrossPromotion::ResolveAndCachePromo(const Engine::Json& info) {
    CrossPromotionData data;
    if (!CrossPromotionData::FromMap(info, data)) {
        Log.Error("Downloaded Cross Promotion Info doesn't contain all necessary info...");
        return false;
    }
    Coroutines::CoroutineWorker::Instance()->StartCoroutine(CrossPromoCacheManager::CacheCrossPromotion(
        std::move(data), [this](const CrossPromotionData& cached) {
            Log.Info("Cached cross promotion with id " + cached.Id + " at " + cached.CachedVideoLocalPath);
            // Data and flag are updated before the event, so handlers that look at the module find
            // the new promotion.
            _crossPromotionData = cached;
            _crossPromotionInfoReady = true;
            CrossPromotionIsReady.Raise(_crossPromotionData);
        }));
    return true;
}

void TovGmCrossPromotion::GetCrossPromotion(const std::string& lastPromotionId) {
    auto operation =
        CrossPromotionWebHandler::CreateTovGetCrossPromotionRequest(lastPromotionId, _shownPromotions);
    CrossPromotionWebHandler::AsyncWebRequest(operation, [this](Engine::WebRequest& request) {
        // A failed request is only logged: no retry is started here and the promotion held so far
        // is left as it is.
        if (!TovGmHelper::IsOk(request)) {
            Log.Error("GetCrossPromotion FAILED! responseCode: " + std::to_string(request.responseCode()) +
                      " errorCode: " + TovGmHelper::Excerpt(request.text()));
            return;
        }
        Engine::Json promotion;
        if (!TovGmHelper::GetServerResult(request.text(), promotion)) return;
        ResolveAndCachePromo(promotion);
        Log.Debug("GetCrossPromotion is sent!");
    });
}

void TovGmCrossPromotion::TrackImpression(const CrossPromotionData& data) {
    if (data.ImpressionUrl.empty()) return;
    // No handler is given because nothing depends on the answer; the waiting routine still
    // disposes of the request.
    CrossPromotionWebHandler::AsyncWebRequest(CrossPromotionWebHandler::CreateImpressionTrackRequest(data),
                                              {});
}

void TovGmCrossPromotion::NotifyPromotionShown(const CrossPromotionData& data) {
    // Each id is listed once, in the order of first showing. After showing A, B and A again the
    // list is A, B, while the last id sent is A.
    if (std::find(_shownPromotions.begin(), _shownPromotions.end(), data.Id) == _shownPromotions.end())
        _shownPromotions.push_back(data.Id);
    GetCrossPromotion(data.Id);
}

void TovGmCrossPromotion::RedirectToAppPage(const CrossPromotionData& data) {
    // Raised with false at the start and with true at the end of this same call, whether or not a
    // store page was opened; neither request's answer is waited for.
    AppRedirectEvent.Raise(false);
    Engine::Stopwatch stopwatch;
    stopwatch.Start();
    CrossPromotionWebHandler::AsyncWebRequest(
        CrossPromotionWebHandler::CreateTovAdClickRequest(data), [](Engine::WebRequest& request) {
            if (request.result() == Engine::WebRequest::Result::Success)
                Log.Warning("Tov Ad Click Request Succeeded");
            else
                Log.Warning("Tov Ad Click Request Failed: " + request.error());
        });
    CrossPromotionWebHandler::AsyncWebRequest(
        CrossPromotionWebHandler::CreateAdjustTrackRequest(data), [](Engine::WebRequest& request) {
            if (request.result() == Engine::WebRequest::Result::Success)
                Log.Warning("Adjust Track Request Succeeded");
            else
                Log.Warning("Adjust Track Request Failed: " + request.error());
        });
    // Measures only the time taken to create and send the two requests, not the time until they
    // are answered.
    stopwatch.Stop();
    const auto elapsed = stopwatch.Elapsed();
    Log.Warning("TIME PASSED BEFORE OPENING STORE PAGE: " + std::to_string(elapsed.Seconds()) + ":" +
                std::to_string(elapsed.Milliseconds()));
    if (auto storeId = ParseIdFromStoreUrl(data.StoreUrl)) {
        TovGm::Host()->OpenStorePage(*storeId);
    } else {
        Log.Error("Exception: the store address holds no valid store id", "RedirectToAppPage");
        Log.Error("URL: " + data.StoreUrl, "RedirectToAppPage");
    }
    AppRedirectEvent.Raise(true);
}

// Cuts the store id out of the address by platform. On Android it is the text after the first '=',
// up to a second one if present: "id=com.sample.game" gives "com.sample.game". Elsewhere the query
// is dropped and the id follows the first 'd', up to the next: "app/id123?mt=8" gives "123".
std::optional<std::string> TovGmCrossPromotion::ParseIdFromStoreUrl(std::string_view storeUrl) const {
    std::string_view id;
    if (TovGm::Host()->PlatformId() == AndroidPlatform) {
        std::size_t equals = storeUrl.find('=');
        // When there is no second '=', find returns npos and the count becomes huge; substr then
        // stops at the end of the text.
        if (equals != std::string_view::npos)
            id = storeUrl.substr(equals + 1, storeUrl.find('=', equals + 1) - equals - 1);
    } else {
        std::string_view beforeQuery = storeUrl.substr(0, storeUrl.find('?'));
        std::size_t first = beforeQuery.find('d');
        if (first != std::string_view::npos)
            id = beforeQuery.substr(first + 1, beforeQuery.find('d', first + 1) - first - 1);
    }
    // The id stays empty when the separator is missing. A single character outside letters,
    // digits, '.' and '_' rejects the whole id, so OpenStorePage is not called with it.
    if (id.empty() || !std::all_of(id.begin(), id.end(), IsStoreIdChar)) return std::nullopt;
    return std::string(id);
}

const Engine::ResetAfterEachEngine TovGmCrossPromotion::_resetAfterEachEngine(&TovGmCrossPromotion::Reset);

void TovGmCrossPromotion::Reset() {
    pending.Clear();
    // This flag is static and outlives the module; left set, it would make DoAfterInitialized run
    // actions at once in the next engine, before any promotion had arrived.
    _isInitialized = false;
    _isCrossPromotionVisible = false;
    Log.DebugLevel = Logging::DebugLevels::Debug;
}

} // namespace Tovane::GameMaster
