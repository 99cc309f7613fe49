#pragma once
#include "services/ads/AdTypes.h"

namespace Game::Scripts::RewardedVideo {

/// Whether the scene's ad wrapper could show a rewarded video now; false without one.
bool IsWatchable();
/// Asks the scene's ad controller for a rewarded video for this source; the outcome arrives as
/// TovAd::AdFinished. False when the scene has no ad controller.
bool Start(Tovane::Ads::RewardedVideoSource source);

} // namespace Game::Scripts::RewardedVideo
