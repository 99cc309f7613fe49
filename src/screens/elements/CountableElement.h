#pragma once
#include <string>

#include "core/stats/TovPlayerStat.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/reflection/EventList.h"
#include "platform/ui/StyledText.h"
#include "platform/ui/Text.h"
#include "runtime/animation/TovAnimatorController.h"
#include "runtime/logging/TovLog.h"

namespace Game::Scripts {

/// How the secondary stat of a counter relates to the shown one: an amount still to add to it, or
/// the value last shown.
enum class SecondaryCountableType {
    CountToAdd = 0,
    LastDisplayedCount = 1,
};

/// A text showing an integer stat in the short number form. With a secondary stat it brings the
/// shown stat up to date with it, at once or through named animations of its animator controller.
class CountableElement : public Engine::Behaviour {
public:
    Engine::EventList<> CountableChangeTransitionCompleted;
    bool UseAnimation = false;
    bool UseSeperateAnimation = false;
    SecondaryCountableType Type = SecondaryCountableType::CountToAdd;
    std::string CountableChange = "CountableChange";
    std::string InitializeAnimation = "InitializeAnimation";
    std::string CountableIncreasing = "CountableIncreasing";
    std::string CountableDecreasing = "CountableDecreasing";

    bool DecreaseNeeded() const;
    bool IncreaseNeeded() const;
    /// Applies the secondary stat to the shown one at once and rewrites the text.
    void ManualChange();
    /// Brings the shown stat up to date: at once, or by the change animation(s).
    void Change();

    void OnEnable() override;
    void OnDisable() override;

    template <class V> void Fields(V& v) {
        v("_displayingCountable", _displayingCountable);
        v("_useSecondaryCountable", _useSecondaryCountable);
        v("_secondaryCountable", _secondaryCountable);
        v("Type", Type);
        v("UseAnimation", UseAnimation);
        v("UseSeperateAnimation", UseSeperateAnimation);
        v("_usePackageText", _usePackageText);
        v("_countableText", _countableText);
        v("_countablePackageText", _countablePackageText);
        v("_animatorController", _animatorController);
        v("CountableChange", CountableChange);
        v("InitializeAnimation", InitializeAnimation);
        v("CountableIncreasing", CountableIncreasing);
        v("CountableDecreasing", CountableDecreasing);
        v("CountableChangeTransitionCompleted", CountableChangeTransitionCompleted);
    }

    Tovane::Logging::TovLog Log{"CountableElement", Tovane::Logging::DebugLevels::Error};

private:
    bool ChangeNeeded() const { return DecreaseNeeded() || IncreaseNeeded(); }
    void WriteText();
    void PlayAnimation(const std::string& name);

    Tovane::TovStats::Stats::TovIntegerStat _displayingCountable;
    bool _useSecondaryCountable = false;
    Tovane::TovStats::Stats::TovIntegerStat _secondaryCountable;
    bool _usePackageText = false;
    Engine::Ref<Engine::Text> _countableText;
    Engine::Ref<Engine::StyledText> _countablePackageText;
    Engine::Ref<Tovane::Animation::TovAnimatorController> _animatorController;
    bool _initialized = false;
    Engine::Event<>::Handle _shownHandle = 0;
    Engine::Event<>::Handle _secondaryHandle = 0;
};

} // namespace Game::Scripts
