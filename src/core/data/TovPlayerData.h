#pragma once
#include <string>

#include "backend/RemoteVariable.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Event.h"
#include "platform/system/DateTime.h"

namespace Tovane::Data {

/// The framework's player facts (class-wide): device and advertising ids, first-launch handling,
/// launch and activity dates, play counters and the deep-link referral fields. The properties read
/// and write the persistent stats and fail as PlayerStats does before start-up. The plain facts
/// reset when the engine shuts down. Main thread only.
class TovPlayerData {
public:
    /// The device's unique identifier, read at Load.
    static inline std::string DeviceId;
    /// The platform advertising identifier, delivered after Load.
    static inline std::string AdvertisingId;
    static inline bool IsTrackingEnabled = false;
    /// Remote switch "isDeeplinkModeEnabled", default true. Made on first use (taking the settings
    /// held then) and kept for the process; a new start puts it back to its default.
    static GameMaster::RemoteBool& IsDeeplinkModeEnabled();
    /// Referral facts written by the deep-link handling.
    static inline std::string RefSource;
    static inline std::string RefCampaign;
    static inline std::string RefAdGroup;
    static inline std::string RefCreative;
    static inline std::string CrossPromotionId;
    static inline std::string CrossPromotionSource;
    /// This launch is the first one; fixed at Load.
    static inline bool IsFirstSession = false;

    /// (id, trackingEnabled), raised when the advertising id arrives.
    static inline Engine::Event<const std::string&, bool> AdvertisingIdReceived;
    /// Raised at the end of Load.
    static inline Engine::Event<> TovPlayerDataLoaded;

    virtual ~TovPlayerData() = default;

    /// Persistent "AdjustId".
    static std::string AdjustId();
    static void SetAdjustId(const std::string& value);
    /// Persistent "AdjustIdUpdated".
    static bool AdjustIdUpdated();
    static void SetAdjustIdUpdated(bool value);
    /// Persistent "LastActiveAt" (UTC ticks).
    static Engine::DateTime LastActiveAt();
    static void SetLastActiveAt(Engine::DateTime value);
    /// Persistent "InitialLaunchTime" (UTC ticks).
    static Engine::DateTime InitialLaunchTime();
    static void SetInitialLaunchTime(Engine::DateTime value);
    /// Persistent "TotalPlayCount".
    static int TotalPlayCount();
    static void SetTotalPlayCount(int value);
    /// Persistent "TotalInterstitialCount".
    static int TotalInterstitialCount();
    static void SetTotalInterstitialCount(int value);

    /// Runs started in this session: TotalPlayCount minus its value at Load.
    static int SessionPlayCount();
    /// Whole days (truncated) from InitialLaunchTime to now (UTC).
    static int UserAge();
    /// The deep-link switch is on, a referral source is known and no cross-promotion id is.
    static bool IsDeeplinkMode();
    /// RefSource, or "Organic" when it is empty.
    static std::string GetNonEmptyRefSource();

    /// Run once the stat registries are up: reads the device id, fixes IsFirstSession and, on a first
    /// launch, clears "FirstSession", stores the launch time and clears "AdjustIdUpdated"; then
    /// raises TovPlayerDataLoaded.
    void Load();

protected:
    TovPlayerData();

    /// "FirstSession", or true while the start-up controller simulates a first session.
    static bool _isFirstSession();
    static void _isFirstSession(bool value);

    static inline int _totalPlayCountAtSessionStart = 0;

private:
    static void Reset();
    static const Engine::ResetAfterEachEngine _resetAfterEachEngine;
};

} // namespace Tovane::Data
