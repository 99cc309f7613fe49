/*
 * Gives the ad enums their text by using the numeric value as an array index, so the order of
 * names must match the enumerators and a value outside the table must not be passed.
 */
#include "services/ads/AdTypes.h"

namespace Tovane::Ads {

std::string_view ToString(AdFormat format) {
    constexpr std::string_view names[] = {"None", "Banner", "Interstitial", "RewardedVideo", "OfferWall"};
    return names[static_cast<int>(format)];
}

std::string_view ToString(AdUserResult result) {
    constexpr std::string_view names[] = {"Watched", "Aborted", "NotAvailable", "Error"};
    return names[static_cast<int>(result)];
}

std::string_view ToString(RewardedVideoSource source) {
    constexpr std::string_view names[] = {"DoubleReward", "Continue", "FreeUpgrade"};
    return names[static_cast<int>(source)];
}

} // namespace Tovane::Ads
