#pragma once
#include <cstdint>
#include <functional>

#include "backend/TovGmGameSettings.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Event.h"
#include "platform/json/Json.h"

namespace Tovane::GameMaster {

/// The root of the backend client (static facade, process-wide state). This holds the outcome of
/// the backend's initialization and lets components wait for it; the initialize request itself is
/// made by the backend routine, which reports here. Everything resets when the engine shuts down
/// (the id is fetched again at every start). Main thread only.
class TovGm {
public:
    /// The decoded initialize answer: a JSON map.
    using Parameters = Engine::Json;
    using InitializedAction =
        std::function<void(const Parameters& parameters, const TovGmGameSettings& gameSettings)>;

    /// Raised after every successful initialization, with the whole answer and its game settings.
    static inline Engine::Event<const Parameters&, const TovGmGameSettings&> Initialized;
    /// Raised after every failed attempt.
    static inline Engine::Event<> InitializationFailed;

    /// The backend's id of this player; 0 until an initialization delivered one.
    static std::int64_t PlayerId() { return _playerId; }
    static bool IsInitialized() { return _playerId != 0; }

    /// Runs the action now with the last answer when initialized, else once on the next Initialized
    /// (with the answer stored by then).
    static void DoAfterInitialized(InitializedAction action);
    static void DoAfterInitialized(std::function<void()> action);

    /// The backend routine's successful end: keeps the id, the answer and the game settings, raises
    /// Initialized, then logs "Initialization completed! PlayerId: {id}" at Info. An id of 0 raises
    /// Initialized but leaves IsInitialized false.
    static void CompleteInitialization(std::int64_t playerId, Parameters parameters,
                                       TovGmGameSettings gameSettings);

private:
    /// Resets everything when the running engine shuts down.
    static void Reset();
    static const Engine::ResetAfterEachEngine _resetAfterEachEngine;

    static inline std::int64_t _playerId = 0;
    static inline Parameters _parameters;
    static inline TovGmGameSettings _gameSettings;
};

} // namespace Tovane::GameMaster
