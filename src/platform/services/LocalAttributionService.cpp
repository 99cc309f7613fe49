/*
 * Simulates an attribution SDK in two stages. Start queues the session result on the main loop's
 * PreUpdate and, when the session succeeds and a handler is set, launches a thread that waits out
 * the delay and delivers the attribution. That thread holds its own copies of the answer and
 * handler, and StopAnswer ends it before a new start or destruction.
 */
#include "platform/services/LocalAttributionService.h"

#include <algorithm>
#include <chrono>

#include "platform/core/Loop.h"
#include "platform/services/EventLog.h"

namespace Engine {

LocalAttributionService::Settings
LocalAttributionService::Settings::FromConfig(const ConfigSection& section) {
    Settings settings;
    settings.delay = std::max(0.0, section.Number("delay", settings.delay));
    settings.adid = section.Text("adid", settings.adid);
    settings.failedSessions = section.Integer("failedSessions", 0);
    settings.answer = Json{{"trackerName", "Organic"}, {"network", "Organic"}, {"adid", settings.adid}};
    // Without the key the organic default stands, while an explicit null clears it to mean no
    // attribution.
    if (!section.Has("answer")) return settings;
    const Json answer = section.Raw("answer");
    if (answer.is_null()) {
        settings.answer.reset();
    } else if (answer.is_object()) {
        settings.answer = answer;
    } else {
        section.LogError("answer", "must be an object or null");
    }
    return settings;
}

LocalAttributionService::LocalAttributionService(Settings settings) : _settings(std::move(settings)) {}

LocalAttributionService::~LocalAttributionService() {
    StopAnswer();
    if (_sessionResult && Loop::Exists()) Loop::Instance().PreUpdate.Remove(_sessionResult);
}

// Wakes a thread that is still waiting; if its handler is already running, the join waits for it
// to finish. The flag is cleared only after the join, so the old thread cannot miss it and the
// next one does not stop at once.
void LocalAttributionService::StopAnswer() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    if (_answerThread.joinable()) _answerThread.join();
    _stopping = false;
}

void LocalAttributionService::Start(const AttributionConfig& config) {
    StopAnswer();
    _config = config;
    // Compares the count before this start: with failedSessions 2, counts 0 and 1 fail and the
    // third start succeeds.
    const bool success = _starts++ >= _settings.failedSessions;
    PostSessionResult(success);
    if (!success || !_config.onAttributionChanged) return;
    _answerThread = std::thread([this, answer = _settings.answer, handler = _config.onAttributionChanged] {
        std::unique_lock lock(_mutex);
        const auto delay = std::chrono::duration<double>(_settings.delay);
        if (_wake.wait_for(lock, delay, [this] { return _stopping; })) return;
        // The handler runs without the mutex, so StopAnswer can take it meanwhile.
        lock.unlock();
        handler(answer);
    });
}

void LocalAttributionService::PostSessionResult(bool success) {
    if (_sessionResult) Loop::Instance().PreUpdate.Remove(_sessionResult);
    _sessionResult = Loop::Instance().PreUpdate.Add([this, success] {
        // Removing itself makes the callback run once. The handle is zeroed before the handlers
        // run, so a Start made from one of them can queue a fresh result.
        Loop::Instance().PreUpdate.Remove(_sessionResult);
        _sessionResult = 0;
        if (success && _config.onSessionSuccess) _config.onSessionSuccess(_settings.adid);
        if (!success && _config.onSessionFailure) _config.onSessionFailure();
    });
}

void LocalAttributionService::TrackEvent(const std::string& eventToken) {
    EventLog::Append({{"sdk", "attribution"}, {"event", eventToken}});
}

} // namespace Engine
