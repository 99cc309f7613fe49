#include "screens/play/RewardedVideo.h"

#include <string>

#include "platform/core/Scene.h"
#include "services/ads/AdController.h"
#include "services/ads/TovAd.h"

namespace Game::Scripts::RewardedVideo {
namespace {

// Looked up quietly: a scene without ads (the headless game) simply offers no video.
Tovane::Ads::AdController* Controller() {
    return Engine::Scene::FindObjectOfType<Tovane::Ads::AdController>();
}

} // namespace

bool IsWatchable() {
    Tovane::Ads::AdController* controller = Controller();
    return controller && controller->_tovAd && controller->_tovAd->IsRewardedVideoWatchable();
}

bool Start(Tovane::Ads::RewardedVideoSource source) {
    Tovane::Ads::AdController* controller = Controller();
    if (!controller) return false;
    return controller->StartAd(Tovane::Ads::AdFormat::RewardedVideo,
                               std::string(Tovane::Ads::ToString(source)));
}

} // namespace Game::Scripts::RewardedVideo
