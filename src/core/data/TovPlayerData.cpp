/*
 * Keeps the player's identity, first-launch state and counters on top of the persistent stats.
 * Load takes the snapshots that the rest of a session depends on: the first-session fact and the
 * play count at the start. Both must be taken before later code changes the stored values. Reset
 * clears the in-memory facts for the next engine start and leaves the persistent stats alone.
 */
#include "core/data/TovPlayerData.h"

#include "platform/sdk/AdvertisingId.h"

#include "core/session/ApplicationEvents.h"
#include "core/stats/PlayerStats.h"
#include "core/stats/StatKeys.h"
#include "runtime/utilities/DeviceUtility.h"

namespace Tovane::Data {
namespace {

using Engine::DateTime;
using Plugins::TovStats::PlayerStats;
using Plugins::TovStats::StatKeys;

} // namespace

TovPlayerData::TovPlayerData() {}

GameMaster::RemoteBool& TovPlayerData::IsDeeplinkModeEnabled() {
    // Made after the remote settings' events exist, so it is destroyed before them at exit.
    static GameMaster::RemoteBool enabled("isDeeplinkModeEnabled", true);
    return enabled;
}

std::string TovPlayerData::AdjustId() {
    return PlayerStats::Get<std::string>(StatKeys::AdjustIdKey);
}
void TovPlayerData::SetAdjustId(const std::string& value) {
    PlayerStats::Set<std::string>(StatKeys::AdjustIdKey, value);
}
bool TovPlayerData::AdjustIdUpdated() {
    return PlayerStats::Get<bool>(StatKeys::AdjustIdUpdated);
}
void TovPlayerData::SetAdjustIdUpdated(bool value) {
    PlayerStats::Set<bool>(StatKeys::AdjustIdUpdated, value);
}
DateTime TovPlayerData::LastActiveAt() {
    return PlayerStats::Get<DateTime>(StatKeys::LastActiveAt);
}
void TovPlayerData::SetLastActiveAt(DateTime value) {
    PlayerStats::Set<DateTime>(StatKeys::LastActiveAt, value);
}
DateTime TovPlayerData::InitialLaunchTime() {
    return PlayerStats::Get<DateTime>(StatKeys::InitialLaunchTime);
}
void TovPlayerData::SetInitialLaunchTime(DateTime value) {
    PlayerStats::Set<DateTime>(StatKeys::InitialLaunchTime, value);
}
int TovPlayerData::TotalPlayCount() {
    return PlayerStats::Get<int>(StatKeys::TotalPlayCount);
}
void TovPlayerData::SetTotalPlayCount(int value) {
    PlayerStats::Set<int>(StatKeys::TotalPlayCount, value);
}
int TovPlayerData::TotalInterstitialCount() {
    return PlayerStats::Get<int>(StatKeys::TotalInterstitialCount);
}
void TovPlayerData::SetTotalInterstitialCount(int value) {
    PlayerStats::Set<int>(StatKeys::TotalInterstitialCount, value);
}

int TovPlayerData::SessionPlayCount() {
    // If Load saw 12 plays and the stored total is now 15, the result is 3. Before Load the
    // baseline is 0, so the whole total is returned.
    return TotalPlayCount() - _totalPlayCountAtSessionStart;
}

int TovPlayerData::UserAge() {
    // An elapsed time of 47 hours counts as 1 day.
    return (DateTime::UtcNow() - InitialLaunchTime()).Days();
}

bool TovPlayerData::IsDeeplinkMode() {
    // A cross-promotion id rules the mode out even when a referral source is present.
    return IsDeeplinkModeEnabled() && !RefSource.empty() && CrossPromotionId.empty();
}

std::string TovPlayerData::GetNonEmptyRefSource() {
    return RefSource.empty() ? "Organic" : RefSource;
}

bool TovPlayerData::_isFirstSession() {
    return PlayerStats::Get<bool>(StatKeys::IsFirstSession) ||
           Session::ApplicationEvents::SimulateFirstSession;
}

// Changes only the stored flag. While SimulateFirstSession is on, the getter still returns true
// after false is written.
void TovPlayerData::_isFirstSession(bool value) {
    PlayerStats::Set<bool>(StatKeys::IsFirstSession, value);
}

void TovPlayerData::Load() {
    DeviceId = TovGenerics::Utilities::DeviceUtility::GetDeviceUniqueId();
    Engine::AdvertisingId::Request([](const std::string& id, bool trackingEnabled) {
        AdvertisingId = id;
        IsTrackingEnabled = trackingEnabled;
        AdvertisingIdReceived.Raise(id, trackingEnabled);
    });
    // Reads a persistent stat, so the registries must be initialized before this point.
    _totalPlayCountAtSessionStart = TotalPlayCount();
    // Copied before the stored flag is cleared below; taken afterwards, a real first launch would
    // report false.
    IsFirstSession = _isFirstSession();
    // A simulated first session enters this branch too, so it also overwrites the stored launch
    // time and clears AdjustIdUpdated.
    if (_isFirstSession()) {
        _isFirstSession(false);
        SetInitialLaunchTime(DateTime::UtcNow());
        SetAdjustIdUpdated(false);
    }
    // Raised last, so listeners see the settled first-session fact and the updated stats.
    TovPlayerDataLoaded.Raise();
}

const Engine::ResetAfterEachEngine TovPlayerData::_resetAfterEachEngine(&TovPlayerData::Reset);

void TovPlayerData::Reset() {
    DeviceId.clear();
    AdvertisingId.clear();
    IsTrackingEnabled = false;
    // The switch object outlives the engine, so its value has to be put back by hand. If nothing
    // has used it yet, this call creates it.
    IsDeeplinkModeEnabled().Value = IsDeeplinkModeEnabled().DefaultValue;
    RefSource.clear();
    RefCampaign.clear();
    RefAdGroup.clear();
    RefCreative.clear();
    CrossPromotionId.clear();
    CrossPromotionSource.clear();
    IsFirstSession = false;
    _totalPlayCountAtSessionStart = 0;
}

} // namespace Tovane::Data
