/*
 * Starts the social SDK and holds back actions until it is ready. Initialize waits for the backend
 * client, because the app id comes from the remote settings, and then calls the SDK's Init; the
 * SDK's callback leads to OnInitialized, which raises Initialized and releases the waiting
 * actions. Both callbacks look the instance up again, since it may have been dropped before they
 * run.
 */
#include "services/attribution/FacebookController.h"

#include <exception>

#include "backend/TovGm.h"
#include "core/data/GameConfig.h"
#include "platform/core/Time.h"
#include "platform/services/LocalSocialSdk.h"

namespace Tovane::Services {
namespace {

std::unique_ptr<FacebookController> instance;

} // namespace

FacebookController::FacebookController() : _sdk(std::make_unique<Engine::LocalSocialSdk>()) {}

FacebookController& FacebookController::Instance() {
    if (!instance) instance.reset(new FacebookController());
    return *instance;
}

const Engine::ResetAfterEachEngine FacebookController::_resetAfterEachEngine(&FacebookController::Reset);

void FacebookController::Reset() {
    instance.reset();
    Initialized.Clear();
}

void FacebookController::Initialize() {
    GameMaster::TovGm::DoAfterInitialized([] {
        if (!instance) return;
        FacebookController& self = *instance;
        // An SDK that is already running is only activated; Init is not called a second time.
        if (self._sdk->IsInitialized()) {
            self._sdk->ActivateApp();
            self.Log.Info("Facebook SDK is initialized");
            self.Log.Debug("Facebook SDK is already INITIALIZED!", "Initialize");
            return;
        }
        const std::string appId =
            Game::Scripts::GameConfig::Instance().RemoteGameSettings.FacebookId().value_or(std::string());
        // The start usually runs inside the backend client's answer, where an error from the SDK
        // would end the answer's handling; the game starts on without the social SDK.
        try {
            self._sdk->Init(appId, "en_US", &OnHideGame, [](bool success) {
                if (instance) instance->OnInitialized(success);
            });
        } catch (const std::exception& error) {
            self.Log.Error(std::string("Facebook Initialization Failed! Reason: ") + error.what());
            return;
        }
        self.Log.Debug("Initializing Facebook SDK", "Initialize");
    });
}

void FacebookController::OnInitialized(bool success) {
    Log.Debug(std::string("Facebook initialize result: ") + (success ? "True" : "False"));
    if (success) {
        _sdk->ActivateApp();
        Log.Info("Facebook SDK is initialized");
    } else {
        Log.Error("Failed to Initialize the Facebook SDK");
    }
    // Raised for failure too, so listeners learn of both outcomes. The waiting actions run only
    // after a success; after a failure they stay queued for a later one.
    Initialized.Raise(success);
    if (!success) return;
    // Moved out first, so an action that adds another does not change the list being walked.
    auto waiting = std::move(_waiting);
    _waiting.clear();
    for (auto& action : waiting)
        action();
}

// The argument is true when the game is visible again, despite the method's name: true sets the
// time scale to 1, false sets it to 0 and halts scaled time.
void FacebookController::OnHideGame(bool isGameShown) {
    Engine::Time::timeScale = isGameShown ? 1.0f : 0.0f;
}

void FacebookController::DoAfterFacebookInitialized(std::function<void()> action) {
    // Asks the SDK itself, so one put in through SetSdk is judged by its own state.
    if (_sdk->IsInitialized()) return action();
    _waiting.push_back(std::move(action));
}

} // namespace Tovane::Services
