/*
 * Keeps a text in step with one stat and, optionally, settles that stat against a secondary one.
 * Change notifications are held only between OnEnable and OnDisable, so OnEnable also catches up
 * on what happened in between. Pending changes go through Change, which either applies them
 * directly or starts an animation.
 */
#include "screens/elements/CountableElement.h"

#include "core/upgrades/NumberExtensions.h"
#include "platform/reflection/Reflect.h"

TOV_ENUM(Game::Scripts::SecondaryCountableType,
         {"CountToAdd", Game::Scripts::SecondaryCountableType::CountToAdd},
         {"LastDisplayedCount", Game::Scripts::SecondaryCountableType::LastDisplayedCount});
TOV_COMPONENT(Game::Scripts::CountableElement);

namespace Game::Scripts {

bool CountableElement::DecreaseNeeded() const {
    if (Type == SecondaryCountableType::CountToAdd) return _secondaryCountable.Value() < 0;
    return _displayingCountable.Value() < _secondaryCountable.Value();
}

bool CountableElement::IncreaseNeeded() const {
    if (Type == SecondaryCountableType::CountToAdd) return _secondaryCountable.Value() > 0;
    return _secondaryCountable.Value() < _displayingCountable.Value();
}

// With CountToAdd, a shown 10 and a secondary 5 become 15 and 0. Zeroing the secondary stat makes
// ChangeNeeded false, so the same amount is not added twice.
void CountableElement::ManualChange() {
    if (Type == SecondaryCountableType::CountToAdd) {
        _displayingCountable.SetValue(_displayingCountable.Value() + _secondaryCountable.Value());
        _secondaryCountable.SetValue(0);
    } else {
        _displayingCountable.SetValue(_secondaryCountable.Value());
    }
    WriteText();
}

void CountableElement::Change() {
    if (!UseAnimation) {
        ManualChange();
    } else if (!UseSeperateAnimation) {
        PlayAnimation(CountableChange);
    } else if (DecreaseNeeded()) {
        PlayAnimation(CountableIncreasing);
    } else if (IncreaseNeeded()) {
        PlayAnimation(CountableDecreasing);
    }
}

void CountableElement::OnEnable() {
    // The first enable takes its own path and runs it even when no change is pending; later
    // enables act only on a real difference.
    if (!_initialized) {
        if (UseAnimation)
            PlayAnimation(InitializeAnimation);
        else if (_useSecondaryCountable)
            ManualChange();
        else
            WriteText();
        _initialized = true;
    } else if (_useSecondaryCountable && ChangeNeeded()) {
        Change();
    } else {
        WriteText();
    }
    // Subscribing after the catch-up above keeps its own stat writes from calling these handlers.
    _shownHandle = _displayingCountable.Changed().Add([this] { WriteText(); });
    if (_useSecondaryCountable)
        _secondaryHandle = _secondaryCountable.Changed().Add([this] {
            if (ChangeNeeded()) Change();
        });
}

void CountableElement::OnDisable() {
    _displayingCountable.Changed().Remove(_shownHandle);
    if (_useSecondaryCountable) _secondaryCountable.Changed().Remove(_secondaryHandle);
}

void CountableElement::WriteText() {
    const std::string text = NumberExtensions::GetFormattedValue(_displayingCountable.Value());
    // Only the text picked by _usePackageText is written; if it is unset, the other one is not
    // used instead.
    if (_usePackageText) {
        if (_countablePackageText) _countablePackageText->SetText(text);
    } else if (_countableText) {
        _countableText->SetText(text);
    }
}

void CountableElement::PlayAnimation(const std::string& name) {
    if (!_animatorController) {
        Log.Error("No animator controller to play '" + name + "'.", "Change");
        return;
    }
    // The animation can outlast this component, so the callback checks the reference before
    // raising the event. Changes applied without an animation do not raise it.
    Engine::Ref<CountableElement> self = this;
    _animatorController->Animate(name).OnComplete([self] {
        if (self) self->CountableChangeTransitionCompleted.Invoke();
    });
}

} // namespace Game::Scripts
