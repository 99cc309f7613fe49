#pragma once
#include "runtime/logging/TovLog.h"
#include "services/GameBaseController.h"

namespace Tovane::Services {

/// The start-up on the application's root object (it keeps the object across scene loads): brings up
/// connectivity tracking, the player data and the backend client in a fixed order when created,
/// declares the application initialized once the remote settings have settled (from the backend or
/// from the stored copy), checks the minimum client version and applies the resolution live tune
/// chooses. The game's own root controller sits below this folder, so the start-up is this concrete
/// controller rather than a base of it.
class StartUpController : public GameBaseController {
public:
    static constexpr int TargetFrameRate = 60;

    Logging::TovLog Log{"StartUpController", Logging::DebugLevels::Debug};

    /// Frame rate, connectivity polling, the player data's load queued for the stat registries, the
    /// game configuration, then the backend client (which brings up the registries) with a host over
    /// this game. Without a backend address the remote settings take the stored copy at once.
    void Awake() override;
    /// Initialize, then the version check once initialized.
    void Start() override;
    /// Once connected, and only with a backend address: the backend's initialize request, and one
    /// fixed step later attribution, analytics and the social SDK. Initialized once the remote
    /// settings are.
    void Initialize();
    /// Sets the screen, full screen, to (level + 8) / 18 of the resolution it had at creation.
    void OnQualitySettingsApplied(int qualitySetting);
    void OnDestroy() override;

private:
    void InitializeServices();
    void CheckVersion();

    int _initialWidth = 0;
    int _initialHeight = 0;
};

} // namespace Tovane::Services
