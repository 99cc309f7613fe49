#pragma once
#include <string>

namespace Tovane::GameMaster {

/// The ad kinds of the ad wrapper.
enum class AdFormat { None = 0, Banner = 1, Interstitial = 2, RewardedVideo = 3, OfferWall = 4 };

/// What an ad network answered to a load request.
enum class AdNetworkResult { Fill = 0, NoFill = 1, Fail = 2 };

/// The loaded ad's eCPM (the SDK's value divided by 100) and network name.
struct AdInfo {
    double ecpm = 0;
    std::string adNetwork;
};

} // namespace Tovane::GameMaster
