#include "services/StartUpController.h"

#include <memory>
#include <string>

#include "backend/TovGm.h"
#include "backend/TovGmLiveTune.h"
#include "backend/TovGmRemoteSettings.h"
#include "core/data/GameConfig.h"
#include "core/data/PlayerData.h"
#include "core/data/TovGmPlayerStats.h"
#include "navigation/ContentTypes.h"
#include "navigation/Nav.h"
#include "navigation/PopupManager.h"
#include "platform/core/Application.h"
#include "platform/json/Json.h"
#include "platform/math/Mathf.h"
#include "platform/reflection/Reflect.h"
#include "platform/window/Screen.h"
#include "runtime/connectivity/InternetConnectionController.h"
#include "runtime/coroutines/CoroutineController.h"
#include "services/GameHost.h"
#include "services/analytics/AnalyticsController.h"
#include "services/attribution/AdjustController.h"
#include "services/attribution/FacebookController.h"
#include "services/rating/RateUsController.h"

TOV_COMPONENT(Tovane::Services::StartUpController);

namespace Tovane::Services {
namespace {

using GameMaster::TovGm;
using GameMaster::TovGmRemoteSettings;

std::string Text(float value) {
    return Engine::FormatDouble(Engine::ShortestDouble(value));
}

} // namespace

void StartUpController::Awake() {
    Engine::Application::targetFrameRate = TargetFrameRate;
    // The runtime's own TLS connections (the engine's HTTP client) verify server certificates with
    // the platform's standard validation; nothing here loosens that.
    Engine::Object::DontDestroyOnLoad(gameObject());
    InternetConnectionController::Initialize();
    GameMaster::TovGmPlayerStats::DoAfterInitialized([] { Game::Scripts::PlayerData::Instance().Load(); });
    // The configuration and its remote variables exist before the backend client can deliver.
    Game::Scripts::GameConfig::Instance().GameId();
    // The player-stats module holds no state of its own: constructing it brings the registries up.
    const bool firstClient = TovGm::Host() == nullptr;
    TovGm gm(std::make_unique<GameHost>(this), [] { GameMaster::TovGmPlayerStats stats; });
    // With connectivity the remote settings wait for the backend, which is never asked without an
    // address: they take the stored copy instead, as after a failed first attempt.
    if (firstClient && !GameHost::HasBackend() && InternetConnectionController::HasConnection()) {
        Log.Info("There is NO backend address! The game starts offline.");
        TovGm::RemoteSettings()->InitializeInOfflineMode();
    }
    TovGm::LiveTune()->QualitySettingsApplied.Add(this, &StartUpController::OnQualitySettingsApplied);
}

void StartUpController::Start() {
    Initialize();
    DoAfterInitialized([this] { CheckVersion(); });
}

void StartUpController::Initialize() {
    Log.Debug("Initializing");
    if (GameHost::HasBackend()) {
        InternetConnectionController::DoAfterConnectionAvailable([self = Engine::Ref(this)] {
            TovGm::Initialize();
            Coroutines::CoroutineController::DoAfterFixedUpdate([self] {
                if (self) self->InitializeServices();
            });
        });
    }
    TovGmRemoteSettings::DoAfterInitialized([self = Engine::Ref(this)] {
        if (self) self->SetIsInitialized(true);
    });
}

void StartUpController::InitializeServices() {
    AdjustController::Instance().Initialize();
    Game::Scripts::AnalyticsController::Instance().Initialize();
    // An error of the social SDK is logged by its controller; the start goes on.
    FacebookController::Instance().Initialize();
}

void StartUpController::CheckVersion() {
    RateUsController::Instance().Initialize();
    const float clientVersion = Data::TovGameConfig::ClientVersion();
    const float minClientVersion =
        Game::Scripts::GameConfig::Instance().RemoteGameSettings.MinClientVersion();
    Log.Debug("ClientVersion: " + Text(clientVersion));
    Log.Debug("MinClientVersion: " + Text(minClientVersion));
    if (clientVersion <= 0) {
        // Not a plain decimal number: it cannot be compared, and a player is not sent to the store
        // for a version text the build got wrong.
        Log.Error("ClientVersion '" + Engine::Application::version + "' can NOT be compared!");
        return;
    }
    if (clientVersion >= minClientVersion) return;
    Log.Warning("Min Client Version requirement does NOT satisfied!");
    Navigation::PopupManager* popups = Navigation::Nav::Popup();
    if (!popups) {
        Log.Error("There is NO popup manager! UpdateRequiredPopup can NOT be registered.");
        return;
    }
    popups->Register(Navigation::ContentTypes::UpdateRequiredPopup, Navigation::NavigationType::Stack);
}

void StartUpController::OnQualitySettingsApplied(int qualitySetting) {
    const float multiplier = static_cast<float>(qualitySetting + 8) / 18.0f;
    Log.Debug("QualitySetting: " + std::to_string(qualitySetting) + "Multiplier: " + Text(multiplier),
              "ApplyQualitySettings");
    const GameMaster::TovGmLiveTune& liveTune = *TovGm::LiveTune();
    const int width = Engine::Mathf::RoundToInt(multiplier * static_cast<float>(liveTune.InitialWidth()));
    const int height = Engine::Mathf::RoundToInt(multiplier * static_cast<float>(liveTune.InitialHeight()));
    Engine::Screen::SetResolution(width, height, true);
    Log.Debug("Resolution is set. W: " + std::to_string(width) + ", H: " + std::to_string(height));
}

void StartUpController::OnDestroy() {
    if (auto* liveTune = TovGm::LiveTune())
        liveTune->QualitySettingsApplied.Remove(this, &StartUpController::OnQualitySettingsApplied);
}

} // namespace Tovane::Services
