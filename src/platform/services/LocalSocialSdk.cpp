/*
 * Simulates a social SDK whose initialization finishes in a one-time PreUpdate callback rather
 * than inside Init. That callback sets the initialized state, logs the outcome and then tells the
 * caller, while app events go straight to the events log whether or not initialization has
 * finished.
 */
#include "platform/services/LocalSocialSdk.h"

#include "platform/core/Loop.h"
#include "platform/services/EventLog.h"

namespace Engine {

LocalSocialSdk::LocalSocialSdk(bool initializes) : _initializes(initializes) {}

LocalSocialSdk::~LocalSocialSdk() {
    if (_pending && Loop::Exists()) Loop::Instance().PreUpdate.Remove(_pending);
}

void LocalSocialSdk::Init(const std::string& appId, const std::string& locale,
                          std::function<void(bool)> hideGame, std::function<void(bool)> onInitialized) {
    _appId = appId;
    _hideGame = std::move(hideGame);
    // A second Init before the first has finished replaces it, so the first caller's onInitialized
    // is not called.
    if (_pending) Loop::Instance().PreUpdate.Remove(_pending);
    _pending = Loop::Instance().PreUpdate.Add([this, locale, done = std::move(onInitialized)] {
        Loop::Instance().PreUpdate.Remove(_pending);
        _pending = 0;
        // Set before the caller is told, so IsInitialized already gives the final answer inside
        // done.
        _initialized = _initializes;
        EventLog::Append(
            {{"sdk", "social"}, {"init", _appId}, {"locale", locale}, {"success", _initializes}});
        if (done) done(_initializes);
    });
}

void LocalSocialSdk::ActivateApp() {
    EventLog::Append({{"sdk", "social"}, {"event", "fb_mobile_activate_app"}});
}

void LocalSocialSdk::LogAppEvent(const std::string& name, double valueToSum, const Json& parameters) {
    EventLog::Append(
        {{"sdk", "social"}, {"event", name}, {"valueToSum", valueToSum}, {"parameters", parameters}});
}

void LocalSocialSdk::SetGameShown(bool shown) {
    if (_hideGame) _hideGame(shown);
}

} // namespace Engine
