#pragma once
#include <string>
#include <vector>

#include "core/upgrades/UpgradeData.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "runtime/logging/TovLog.h"

namespace Game::Scripts {

/// The upgrade tutorial: when the main menu opens and the coins pay for more than the next level of
/// one upgrade, a hand points at that upgrade's button, lifted above a dimming layer, until the player
/// has bought it as far as the coins allow; then TutorialCompleted is stored and it never shows again.
/// Joins the game's set-up when it is created; the game controller initializes it.
class TutorialBehaviour : public Engine::Behaviour {
public:
    /// Follows the main menu's openings.
    void Initialize();
    void InitiateTutorial();
    void FinishTutorial();

    /// The button the hand points at while the tutorial runs, else null.
    Engine::GameObject* PointedAt() const;

    void OnMainMenuPanelOpening();
    /// After every purchase of the tutorial upgrade.
    void UpgradeStatChanged();

    /// Installs its set-up step.
    void Awake() override;
    void OnDestroy() override;

    template <class V> void Fields(V& v) {
        v("_tutorialUpgrade", _tutorialUpgrade);
        v("_turnOffTillTutorial", _turnOffTillTutorial);
        v("_disableDuringTutorial", _disableDuringTutorial);
        v("_tutorialTarget", _tutorialTarget);
        v("_tutorialBlacken", _tutorialBlacken);
        v("_tutorialHand", _tutorialHand);
        v("_tutorialRoot", _tutorialRoot);
    }

    Tovane::Logging::TovLog Log{"TutorialBehaviour", Tovane::Logging::DebugLevels::Debug};

private:
    void OnPanelOpening(const std::string& contentType);
    void SubscribeUpgrade();
    void UnsubscribeUpgrade();

    Engine::Ref<UpgradeData> _tutorialUpgrade;
    std::vector<Engine::Ref<Engine::GameObject>> _turnOffTillTutorial;
    std::vector<Engine::Ref<Engine::GameObject>> _disableDuringTutorial;
    Engine::Ref<Engine::GameObject> _tutorialTarget;
    Engine::Ref<Engine::GameObject> _tutorialBlacken;
    Engine::Ref<Engine::GameObject> _tutorialHand;
    Engine::Ref<Engine::Transform> _tutorialRoot;
    /// The target's own parent while it is lifted.
    Engine::Ref<Engine::Transform> _targetRoot;
    bool _upgradeSubscribed = false;
};

} // namespace Game::Scripts
