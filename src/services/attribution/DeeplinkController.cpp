/*
 * Records where the install came from and tells the rest of the program once that is known. The
 * attribution answer enters through OnAdjustDeeplink and the check without the SDK through
 * CheckForDeeplink; both end in SetDeeplinkCheckResult, which writes the player data and then
 * completes the check. Listeners and waiting actions get their values from the player data, so the
 * write has to come first.
 */
#include "services/attribution/DeeplinkController.h"

#include "core/data/TovPlayerData.h"
#include "runtime/connectivity/InternetConnectionController.h"
#include "runtime/events/PendingActions.h"

namespace Tovane::Services {
namespace {

using Data::TovPlayerData;

// Tied to the event, so the raise in SetIsDeeplinkCheckCompleted is what releases these actions.
TovGenerics::Utilities::PendingActions<bool, const std::string&> waiting{
    DeeplinkController::DeeplinkCheckCompleted};

} // namespace

void DeeplinkController::SetIsDeeplinkCheckCompleted(bool value) {
    // Set before the raise, so a listener that calls DoAfterDeeplinkCheckCompleted has its action
    // run at once instead of queued.
    _isDeeplinkCheckCompleted = value;
    if (value) DeeplinkCheckCompleted.Raise(TovPlayerData::IsDeeplinkMode(), TovPlayerData::RefSource);
}

void DeeplinkController::DoAfterDeeplinkCheckCompleted(std::function<void(bool, const std::string&)> action) {
    if (_isDeeplinkCheckCompleted) return action(TovPlayerData::IsDeeplinkMode(), TovPlayerData::RefSource);
    waiting.Add(std::move(action));
}

void DeeplinkController::OnAdjustDeeplink(const std::string& deeplinkSource, const std::string& refCampaign,
                                          const std::string& refAdGroup, const std::string& refCreative,
                                          const std::string& crossPromotionId,
                                          const std::string& crossPromotionSource) {
    // The source alone decides validity: "Cross Promotion" is a valid deep link, while an empty
    // source is not, whatever the other fields hold.
    SetDeeplinkCheckResult(!deeplinkSource.empty(), deeplinkSource, refCampaign, refAdGroup, refCreative,
                           crossPromotionId, crossPromotionSource);
}

void DeeplinkController::CheckForDeeplink() {
    if (!TovPlayerData::IsFirstSession) {
        Log.Info("Not First Session, deeplink check is NOT required");
        return SetDeeplinkCheckResult(false, "", "", "", "", "", "");
    }
    // In a first session with a connection the method ends without a result, and the check stays
    // open until OnAdjustDeeplink is called.
    if (!InternetConnectionController::HasConnection()) {
        Log.Error("Internet is not available, exiting deeplink check");
        SetDeeplinkCheckResult(false, "", "", "", "", "", "");
    }
}

void DeeplinkController::SetDeeplinkCheckResult(bool isValidDeeplink, const std::string& deeplinkSource,
                                                const std::string& refCampaign, const std::string& refAdGroup,
                                                const std::string& refCreative,
                                                const std::string& crossPromotionId,
                                                const std::string& crossPromotionSource) {
    if (isValidDeeplink) {
        Log.Info("Valid Deeplink is FOUND! DeeplinkSource: " + deeplinkSource);
    } else {
        Log.Info("Valid deeplink could NOT be found!");
    }
    // All six values are overwritten on each result, so an invalid one passed with empty texts
    // also clears what an earlier result left.
    TovPlayerData::RefSource = deeplinkSource;
    TovPlayerData::RefCampaign = refCampaign;
    TovPlayerData::RefAdGroup = refAdGroup;
    TovPlayerData::RefCreative = refCreative;
    TovPlayerData::CrossPromotionId = crossPromotionId;
    TovPlayerData::CrossPromotionSource = crossPromotionSource;
    // Stays last: it raises the event with IsDeeplinkMode and RefSource read from the player data.
    SetIsDeeplinkCheckCompleted(true);
}

const Engine::ResetAfterEachEngine DeeplinkController::_resetAfterEachEngine(&DeeplinkController::Reset);

// These statics outlive an engine run. A completed flag left true would make the next run's
// actions start at once, before its own check.
void DeeplinkController::Reset() {
    waiting.Clear();
    DeeplinkCheckCompleted.Clear();
    _isDeeplinkCheckCompleted = false;
}

} // namespace Tovane::Services
