/*
 * Runs the upgrade tutorial from two events: the main menu opening, which decides whether it
 * starts, and the upgrade's stat changing, which decides whether it ends. Starting shows the hand
 * and the dimming layer and moves the target button under _tutorialRoot; finishing puts the button
 * back and stores completion in PlayerData. _targetRoot remembers the button's own parent in
 * between, and _upgradeSubscribed keeps the stat subscription single although the menu can open
 * repeatedly.
 */
#include "player/tutorials/TutorialBehaviour.h"

#include "core/data/PlayerData.h"
#include "core/session/PresentationEvents.h"
#include "core/stats/PlayerStats.h"
#include "level/GameSetUpSteps.h"
#include "platform/reflection/Reflect.h"
#include "platform/ui/RectTransform.h"

TOV_COMPONENT(Game::Scripts::TutorialBehaviour);

namespace Game::Scripts {
namespace {

constexpr const char* kMainMenuPanel = "MainMenuPanel";

void SetAllActive(const std::vector<Engine::Ref<Engine::GameObject>>& objects, bool active) {
    for (const auto& object : objects)
        if (object) object->SetActive(active);
}

void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

/// A UI element is placed by its layout, not by its transform's position: after the move its anchored
/// position is corrected so that it stays where it was on the screen.
void MoveKeepingScreenPlace(Engine::Transform& element, Engine::Transform* parent) {
    auto* rect = element.gameObject()->GetComponent<Engine::RectTransform>();
    // Has to be read before the parent changes, since it is the place the correction below
    // restores.
    const glm::vec2 before = rect ? rect->screenRect().min : glm::vec2(0.0f);
    element.SetParent(parent, true);
    if (!rect) return;
    const Engine::RectTransform* layoutParent = rect->parentRect();
    const glm::mat3 toScreen =
        layoutParent ? layoutParent->localToScreenMatrix() : rect->localToScreenMatrix();
    // The difference is in screen units and anchoredPosition in the parent's, hence the inverse;
    // the third component of 0 leaves translation out. If the move shifted the element 30 to the
    // right and the parent is scaled by 2, the offset is -15.
    const glm::vec3 offset = glm::inverse(toScreen) * glm::vec3(before - rect->screenRect().min, 0.0f);
    rect->anchoredPosition += glm::vec2(offset);
}

} // namespace

void TutorialBehaviour::Awake() {
    Engine::Ref<TutorialBehaviour> self(this);
    // No dispose step is given; the subscriptions are removed in OnDestroy.
    GameSetUpSteps::Install(SetUpSlot::Tutorials, {[self] {
                                                       if (self) self->Initialize();
                                                   },
                                                   {}});
}

void TutorialBehaviour::OnDestroy() {
    PresentationEvents::PanelOpening.Remove(this, &TutorialBehaviour::OnPanelOpening);
    UnsubscribeUpgrade();
}

void TutorialBehaviour::Initialize() {
    PresentationEvents::PanelOpening.Add(this, &TutorialBehaviour::OnPanelOpening);
}

void TutorialBehaviour::OnPanelOpening(const std::string& contentType) {
    if (contentType == kMainMenuPanel) OnMainMenuPanelOpening();
}

void TutorialBehaviour::OnMainMenuPanelOpening() {
    PlayerData& data = PlayerData::Instance();
    // Once completion is stored, the menu opens without any object being switched here.
    if (data.TutorialCompleted()) return;
    if (!_tutorialUpgrade) {
        Log.Error("No tutorial upgrade set.");
        return;
    }
    // The coins must exceed the price: at a price of 100, 101 coins start the tutorial, while
    // exactly 100 only hide the objects held back until then.
    if (_tutorialUpgrade->EvaluatePrice() < data.PlayerCoin())
        InitiateTutorial();
    else
        SetAllActive(_turnOffTillTutorial, false);
}

void TutorialBehaviour::InitiateTutorial() {
    SubscribeUpgrade();
    SetActive(_tutorialHand, true);
    SetActive(_tutorialBlacken, true);
    SetAllActive(_turnOffTillTutorial, true);
    SetAllActive(_disableDuringTutorial, false);
    // Runs again if the menu reopens during the tutorial. A set _targetRoot means the button is
    // already lifted; storing its parent a second time would record _tutorialRoot, and finishing
    // would leave the button there.
    if (_targetRoot || !_tutorialTarget || !_tutorialRoot) return;
    _targetRoot = _tutorialTarget->transform()->parent();
    MoveKeepingScreenPlace(*_tutorialTarget->transform(), _tutorialRoot.get());
}

Engine::GameObject* TutorialBehaviour::PointedAt() const {
    return _tutorialHand && _tutorialHand->activeSelf() ? _tutorialTarget.get() : nullptr;
}

void TutorialBehaviour::UpgradeStatChanged() {
    PlayerData& data = PlayerData::Instance();
    const int price = _tutorialUpgrade ? _tutorialUpgrade->EvaluatePrice() : 0;
    const int coins = data.PlayerCoin();
    // Ends on a stricter test than the start: with 80 coins and a price of 80 the tutorial goes
    // on, since one more level can be bought; with 70 coins it finishes.
    const bool cannotAfford = coins < price;
    Log.Debug("Evaluation: " + std::string(cannotAfford ? "True" : "False") +
              ", Price: " + std::to_string(price) + ", Coin" + std::to_string(coins));
    if (cannotAfford && !data.TutorialCompleted()) FinishTutorial();
}

void TutorialBehaviour::FinishTutorial() {
    UnsubscribeUpgrade();
    SetActive(_tutorialHand, false);
    SetActive(_tutorialBlacken, false);
    SetAllActive(_disableDuringTutorial, true);
    if (_targetRoot && _tutorialTarget)
        MoveKeepingScreenPlace(*_tutorialTarget->transform(), _targetRoot.get());
    // Cleared only after the move back, which needs it, and so that a later lift would record the
    // parent afresh.
    _targetRoot = nullptr;
    PlayerData::Instance().SetTutorialCompleted(true);
}

void TutorialBehaviour::SubscribeUpgrade() {
    // The menu may open again while the tutorial runs; one subscription is enough.
    if (_upgradeSubscribed || !_tutorialUpgrade) return;
    _tutorialUpgrade->Stat().Changed().Add(this, &TutorialBehaviour::UpgradeStatChanged);
    _upgradeSubscribed = true;
}

void TutorialBehaviour::UnsubscribeUpgrade() {
    if (!_upgradeSubscribed) return;
    // Cleared whether or not the stat still exists, so a later call returns at once.
    _upgradeSubscribed = false;
    // At shutdown the registries, and the stat's event with them, may be gone already.
    if (_tutorialUpgrade &&
        Tovane::Plugins::TovStats::PlayerStats::HasStat(_tutorialUpgrade->Stat().StatKey()))
        _tutorialUpgrade->Stat().Changed().Remove(this, &TutorialBehaviour::UpgradeStatChanged);
}

} // namespace Game::Scripts
