#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/EngineSystem.h"
#include "platform/core/Event.h"
#include "platform/services/AttributionService.h"
#include "runtime/logging/TovLog.h"
#include "services/attribution/AttributionRecord.h"

namespace Tovane::Services {

/// Starts the attribution SDK, stores the install's attribution id and turns the SDK's attribution
/// answer into the deep-link result. The answer may arrive on the SDK's thread: it is posted to the
/// main-thread queue and handled there in the next frame. The instance is made on first use and
/// dropped (its SDK with it) when the engine shuts down.
class AdjustController {
public:
    static AdjustController& Instance();

    /// (the attribution id) once it is received.
    static inline Engine::Event<const std::string&> ReceivedAdjustId;
    Logging::TovLog Log{"AdjustController", Logging::DebugLevels::Debug};

    bool IsReceivedAdjustId() const { return _isReceivedAdjustId; }
    /// Setting true raises ReceivedAdjustId with the stored attribution id.
    void SetIsReceivedAdjustId(bool value);

    /// Starts the SDK (first run: waiting for its answer; later runs: organic at once). Without an
    /// app token the install counts as organic and the SDK is not started.
    void Initialize();
    /// Runs the action now if the id was received, else once when it is.
    void DoAfterReceivingAdjustIdCallback(std::function<void()> action);
    /// Tracks the event's token when the game configuration knows the name.
    void LogEvent(const std::string& eventName);
    /// The SDK's attribution handler: any thread; the work runs on the main thread.
    void OnAttributionChanged(const std::optional<Engine::Json>& attribution);
    /// The work of an answer, on the main thread; none: the SDK delivered no attribution.
    void HandleAttribution(const std::optional<AttributionRecord>& attribution);

    /// Replaces the SDK (default: the desktop stand-in, made at Initialize).
    void SetService(std::unique_ptr<Engine::AttributionService> service) { _service = std::move(service); }
    Engine::AttributionService* Service() const { return _service.get(); }
    /// The app token setting (a 12-character lower-case alphanumeric text); empty: no SDK.
    std::string AppToken;

private:
    AdjustController();
    Engine::AttributionConfig MakeConfig();
    static AttributionRecord Organic();

    bool _isReceivedAdjustId = false;
    std::unique_ptr<Engine::AttributionService> _service;
    Engine::AttributionConfig _config;
    std::vector<std::function<void()>> _waiting;
    static void Reset();
    static const Engine::ResetAfterEachEngine _resetAfterEachEngine;
};

} // namespace Tovane::Services
