#pragma once
#include <string_view>

#include "backend/AdFormat.h"

namespace Tovane::Ads {

using GameMaster::AdFormat;
using GameMaster::AdInfo;
using GameMaster::AdNetworkResult;

/// What came of showing an ad.
enum class AdUserResult { Watched = 0, Aborted = 1, NotAvailable = 2, Error = 3 };

/// Who asked for a rewarded video; its name is the reason text.
enum class RewardedVideoSource { DoubleReward = 0, Continue = 1, FreeUpgrade = 2 };

/// The enum names as the events and logs write them ("RewardedVideo", "Watched", "Continue").
std::string_view ToString(AdFormat format);
std::string_view ToString(AdUserResult result);
std::string_view ToString(RewardedVideoSource source);

} // namespace Tovane::Ads
