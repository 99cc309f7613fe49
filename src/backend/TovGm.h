#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "backend/TovGmGameSettings.h"
#include "backend/TovGmHost.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "platform/json/Json.h"
#include "platform/net/WWWForm.h"
#include "runtime/logging/TovLog.h"

namespace Tovane::GameMaster {

class TovGmReporting;
class TovGmLiveTune;
class TovGmRemoteSettings;
class TovGmCrossPromotion;

/// The root of the backend client (static facade, process-wide state): registers the device with
/// the backend's initialize request, retried every 10 seconds of real time until it succeeds, keeps
/// the answer and lets components wait for it. Owns the backend's modules. Everything resets when
/// the engine shuts down (the id is fetched again at every start). Main thread only.
class TovGm {
public:
    /// The decoded initialize answer: a JSON map.
    using Parameters = Engine::Json;
    using InitializedAction =
        std::function<void(const Parameters& parameters, const TovGmGameSettings& gameSettings)>;

    /// Level Debug.
    static inline Logging::TovLog Log{"TovGm", Logging::DebugLevels::Debug};

    /// Raised after every successful initialization, with the whole answer and its game settings.
    static inline Engine::Event<const Parameters&, const TovGmGameSettings&> Initialized;
    /// Raised after every failed attempt.
    static inline Engine::Event<> InitializationFailed;

    /// Takes the host and creates the modules in this order: reporting, live tune, remote settings,
    /// the player-stats module (createRemoteStats: the start-up makes and owns it, as it lives above
    /// this folder), cross-promotion. A second construction in one engine logs an error and does
    /// nothing.
    TovGm(std::unique_ptr<TovGmHost> host, const std::function<void()>& createRemoteStats);

    /// Logs "Initialization is started" and starts one initialize attempt as a keyed routine; while
    /// an attempt runs, a further call is refused by the scheduler ("Coroutine ALREADY exists!").
    static void Initialize();

    /// The backend's id of this player; 0 until an initialization delivered one.
    static std::int64_t PlayerId() { return _playerId; }
    static bool IsInitialized() { return _playerId != 0; }

    /// Runs the action now with the last answer when initialized, else once on the next Initialized
    /// (with the answer stored by then).
    static void DoAfterInitialized(InitializedAction action);
    static void DoAfterInitialized(std::function<void()> action);

    /// A successful attempt's end: keeps the id, the answer and the game settings, raises
    /// Initialized, then logs "Initialization completed! PlayerId: {id}" at Info. An id of 0 raises
    /// Initialized but leaves IsInitialized false.
    static void CompleteInitialization(std::int64_t playerId, Parameters parameters,
                                       TovGmGameSettings gameSettings);

    /// Reads the id and the game settings of an accepted initialize answer; false (logged) when it has
    /// none.
    static bool ReadAnswer(const Parameters& answer, std::int64_t& outPlayerId,
                           TovGmGameSettings& outGameSettings);

    /// The server address + "/tracker": the base of the backend's paths. Empty before construction.
    static const std::string& TovGmTrackerUrl() { return _trackerUrl; }
    /// The host given at construction; null before.
    static TovGmHost* Host() { return _host.get(); }
    /// The modules; null before construction.
    static TovGmReporting* Reporting();
    static TovGmLiveTune* LiveTune();
    static TovGmRemoteSettings* RemoteSettings();
    static TovGmCrossPromotion* CrossPromotion();

private:
    struct Modules;

    /// One initialize attempt.
    static Engine::Routine InitializeRoutine();
    /// The initialize form, fields in the protocol's order.
    static Engine::WWWForm InitializeForm(const TovGmHost& host);
    static void LogRequestSummary(const TovGmHost& host);
    /// Marks the failure, schedules the next attempt in 10 seconds and raises InitializationFailed.
    static void OnInitializationFailed();
    /// Two seconds into the first attempt: opens the loading overlay while it is still waiting.
    static void OpenLoadingOverlayIfStillWaiting();
    /// When an attempt ends: closes the loading overlay if it is the active one.
    static void CloseLoadingOverlay();

    static void Reset();
    static const Engine::ResetAfterEachEngine _resetAfterEachEngine;

    static constexpr int _retryIntervalInSeconds = 10;
    static constexpr const char* _gameSettingsKey = "gameSettings";
    static constexpr const char* _loadingOverlayContentType = "LoadingOverlay";

    static inline std::int64_t _playerId = 0;
    static inline bool _failedOnce = false;
    /// An attempt's request is out: the overlay is only opened while one is.
    static inline bool _attemptInFlight = false;
    static inline Parameters _parameters;
    static inline TovGmGameSettings _gameSettings;
    static inline std::string _trackerUrl;
    static inline std::unique_ptr<TovGmHost> _host;
    static std::unique_ptr<Modules> _modules;
};

} // namespace Tovane::GameMaster
