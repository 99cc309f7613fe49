/*
 * An absent field never erases a held one, so this merge can add or replace a value but cannot
 * clear it, nor set the minimum version back to 0.
 */
#include "backend/TovGmGameSettings.h"

#include <cmath>
#include <limits>

namespace Tovane::GameMaster {

void TovGmGameSettings::CopyFrom(const TovGmGameSettings& gameSettings) {
    if (gameSettings.facebookId) facebookId = gameSettings.facebookId;
    if (gameSettings.adjustFirstOpenEvent) adjustFirstOpenEvent = gameSettings.adjustFirstOpenEvent;
    if (std::fabs(gameSettings.minClientVersion) > std::numeric_limits<float>::denorm_min())
        minClientVersion = gameSettings.minClientVersion;
    if (gameSettings.appStoreId) appStoreId = gameSettings.appStoreId;
}

} // namespace Tovane::GameMaster
