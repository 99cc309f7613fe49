/*
 * Gathers the store address, the prompt's conditions and the translated texts into one settings
 * object and hands it to the rating prompt that the controller owns. Initialize comes before Show,
 * because Show passes no settings of its own. A prompt put in with SetPrompt receives them only
 * from an Initialize call made after the swap.
 */
#include "services/rating/RateUsController.h"

#include "core/data/GameConfig.h"
#include "platform/services/Localization.h"
#include "platform/services/RatingDialog.h"

namespace Tovane::Services {
namespace {

// Owns the controller until Reset; a reference kept from Instance() dangles after that, and the
// next Instance() call builds a new, uninitialized controller.
std::unique_ptr<RateUsController> instance;

} // namespace

RateUsController::RateUsController() : _prompt(std::make_unique<Engine::RatingDialog>()) {}

RateUsController& RateUsController::Instance() {
    // Plain new, because std::make_unique cannot reach the private constructor.
    if (!instance) instance.reset(new RateUsController());
    return *instance;
}

const Engine::ResetAfterEachEngine RateUsController::_resetAfterEachEngine(&RateUsController::Reset);

void RateUsController::Reset() {
    instance.reset();
}

std::string RateUsController::StoreUrlFor(int platformId, const std::string& storeUrl) {
    // The query starts with its own "?", so the address is expected without one: platform 1 turns
    // "U" into "U?action=write-review", platform 2 leaves "U".
    return platformId == 1 ? storeUrl + "?action=write-review" : storeUrl;
}

std::string RateUsController::GetStoreUrl() const {
    return StoreUrlFor(Data::TovGameConfig::PlatformId(), Game::Scripts::GameConfig::Instance().StoreUrl());
}

void RateUsController::Initialize() {
    Log.Info("Initialize");
    // Set ahead of the Translate calls below, so that the name is already there when the texts are
    // looked up.
    Engine::Localization::SetGlobalParameter("AppName", ProductName);
    _prompt->SetDebugMode(false);
    Engine::RatingPromptSettings settings;
    settings.ratingUrl = GetStoreUrl();
    settings.conditions = Engine::RatingPromptConditions{.minSessionCount = 0,
                                                         .minCustomEvents = 0,
                                                         .delayAfterInstall = 0,
                                                         .delayAfterLaunch = 0,
                                                         .postponeCooldown = 0,
                                                         .requireInternetConnection = true};
    settings.texts.title = Engine::Localization::Translate(_rateUsTitlePath, true);
    settings.texts.message = Engine::Localization::Translate(_rateUsDescriptionPath);
    settings.texts.rateButton = Engine::Localization::Translate(_rateUsRatePath);
    settings.texts.postponeButton = Engine::Localization::Translate(_rateUsNotInterestedPath);
    settings.useIosNativeReviewDialog = true;
    _prompt->Initialize(settings);
}

void RateUsController::Show() {
    _prompt->Show();
}

} // namespace Tovane::Services
