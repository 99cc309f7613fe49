#pragma once
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/core/Event.h"
#include "platform/services/AttributionService.h"
#include "platform/services/StandInConfig.h"

namespace Engine {

/// The desktop attribution SDK. Section "attribution": "delay" (real seconds, 1), "adid", "failedSessions"
/// (how many starts report a failed session first, 0) and "answer" (the attribution: a map as the SDK
/// delivers it, or null for none; by default organic). The session result reaches the main thread in
/// the next frame; the answer comes after the delay from a thread of its own, as the real SDK's does.
/// Tracked events are appended to the events log as {"sdk": "attribution", "event": token}.
class LocalAttributionService final : public AttributionService {
public:
    struct Settings {
        double delay = 1;
        std::string adid = "desktop-adid-0001";
        int failedSessions = 0;
        std::optional<Json> answer;
        static Settings FromConfig(const ConfigSection& section);
    };

    explicit LocalAttributionService(
        Settings settings = Settings::FromConfig(StandInConfig::Load("attribution")));
    /// Stops a waiting answer and joins its thread.
    ~LocalAttributionService() override;
    LocalAttributionService(const LocalAttributionService&) = delete;
    LocalAttributionService& operator=(const LocalAttributionService&) = delete;

    void Start(const AttributionConfig& config) override;
    void TrackEvent(const std::string& eventToken) override;
    std::string GetAdid() const override { return _settings.adid; }

    const AttributionConfig& config() const { return _config; }
    int starts() const { return _starts; }

private:
    void StopAnswer();
    void PostSessionResult(bool success);

    Settings _settings;
    AttributionConfig _config;
    int _starts = 0;
    std::thread _answerThread;
    std::mutex _mutex;
    std::condition_variable _wake;
    bool _stopping = false;
    Event<>::Handle _sessionResult = 0;
};

} // namespace Engine
