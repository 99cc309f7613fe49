/*
 * Plays text steps that count a number, change a colour, or both, by means of tweens. The play
 * methods set the index and whether it advances, then AnimateCurrentStep checks the index and
 * Animate starts the tweens through AddTween. The first tween added for a step also carries its
 * ending: on completion OnStepEnd raises the events, moves the index and may play the next step.
 * ActiveTweens holds the running tweens, so Pause, Resume and Stop act on that list.
 */
#include "screens/animation/TextAnimator.h"

#include <string>

#include "core/upgrades/NumberExtensions.h"
#include "platform/reflection/Reflect.h"
#include "platform/tween/Tweens.h"

TOV_ENUM(Tovane::Animation::NumberType, {"Custom", Tovane::Animation::NumberType::Custom},
         {"PlayerStat", Tovane::Animation::NumberType::PlayerStat},
         {"TempStat", Tovane::Animation::NumberType::TempStat});
TOV_COMPONENT(Tovane::Animation::TextAnimator);

namespace Tovane::Animation {
namespace {

float ReadNumber(NumberType type, float value, const TovStats::Stats::TovIntegerStat& playerStat,
                 const TovStats::TempStats::TovTempStat<int>& tempStat) {
    switch (type) {
    case NumberType::Custom:
        return value;
    case NumberType::PlayerStat:
        // A float holds integers exactly up to 16,777,216, so larger stats are rounded: 16,777,217
        // counts as 16,777,216.
        return static_cast<float>(playerStat.Value());
    case NumberType::TempStat:
        return static_cast<float>(tempStat.Value());
    }
    return 0;
}

} // namespace

void TextAnimator::OnEnable() {
    _currentStepIndex = 0;
    if (_playOnAwake) Play();
}

void TextAnimator::OnDisable() {
    Stop();
}

void TextAnimator::Play() {
    _increaseIndex = true;
    AnimateCurrentStep();
}

void TextAnimator::PlayIndex(int index) {
    _increaseIndex = true;
    _currentStepIndex = index;
    AnimateCurrentStep();
}

void TextAnimator::PlayNextIndex() {
    _increaseIndex = false;
    AnimateCurrentStep();
}

void TextAnimator::Pause() {
    for (const Engine::Tween& tween : ActiveTweens)
        tween.Pause();
}

void TextAnimator::Resume() {
    for (const Engine::Tween& tween : ActiveTweens)
        tween.Play();
}

void TextAnimator::Stop() {
    // The list is moved out and emptied before the kills, so code that touches ActiveTweens during
    // a kill cannot invalidate this loop.
    auto tweens = std::move(ActiveTweens);
    ActiveTweens.clear();
    for (const Engine::Tween& tween : tweens)
        tween.Kill(false);
}

void TextAnimator::ToDefault() {
    Stop();
    Animate(_toDefaultState);
}

void TextAnimator::AnimateCurrentStep() {
    // This also covers an empty step list, where even index 0 is refused with an error and no
    // event is raised.
    if (_currentStepIndex < 0 || _currentStepIndex >= static_cast<int>(_steps.size())) {
        Log.Error("Step " + std::to_string(_currentStepIndex) + " is outside the " +
                      std::to_string(_steps.size()) + " steps.",
                  "Play");
        return;
    }
    Animate(_steps[static_cast<std::size_t>(_currentStepIndex)]);
}

void TextAnimator::Animate(TextAnimation& step) {
    // Cleared for each step so that the first tween added below becomes the one that ends it. A
    // step that changes neither number nor colour adds no tween, so OnStepEnd is not reached
    // through it.
    _listeningCompleteEvent = false;
    step.OnTransitionBegin.Invoke();
    if (step.ChangeNumber) {
        const float from = ReadNumber(step.FromType, step.FromValue, step.From_PS, step.From_TS);
        const float to = ReadNumber(step.ToType, step.ToValue, step.To_PS, step.To_TS);
        // The animator is held through a Ref and checked on each update, but the step is a plain
        // pointer, so _steps must not be resized while a tween runs.
        Engine::Ref<TextAnimator> self = this;
        TextAnimation* shown = &step;
        AddTween(Engine::Tweens::Value(from, to, step.TransitionDuration,
                                       [self, shown](float x) {
                                           if (self) self->ShowNumber(*shown, x);
                                       })
                     .SetTarget(this),
                 step);
    }
    if (step.ChangeColor && _text) {
        Engine::Ref<Engine::StyledText> text = _text;
        AddTween(Engine::Tweens::Value([text] { return text ? text->color() : Engine::Color::white; },
                                       [text](Engine::Color c) {
                                           if (text) text->SetColor(c);
                                       },
                                       step.Color, step.TransitionDuration)
                     .SetTarget(_text.get()),
                 step);
    }
}

void TextAnimator::ShowNumber(TextAnimation& step, float value) {
    // The cast cuts toward zero, so 7.9 is stored and shown as 7. The formatter receives the uncut
    // value instead.
    const int whole = static_cast<int>(value);
    switch (step.ResultType) {
    case NumberType::Custom:
        step.WriteResult_Number = whole;
        break;
    case NumberType::PlayerStat:
        step.WriteResult_Number_PS.SetValue(whole);
        break;
    case NumberType::TempStat:
        step.WriteResult_Number_TS.SetValue(whole);
        break;
    }
    if (!_text) return;
    _text->SetText(step.UseFormatter ? Game::Scripts::NumberExtensions::GetFormattedValue(value)
                                     : std::to_string(whole));
}

void TextAnimator::AddTween(Engine::Tween tween, TextAnimation& step) {
    ActiveTweens.push_back(tween);
    Engine::Ref<TextAnimator> self = this;
    TextAnimation* ending = &step;
    // True only for the step's first tween. When a step changes number and colour, the number
    // tween ends the step and the colour tween merely removes itself from the list.
    const bool endsStep = !_listeningCompleteEvent;
    _listeningCompleteEvent = true;
    tween.OnComplete([self, tween, ending, endsStep] {
        if (!self) return;
        std::erase(self->ActiveTweens, tween);
        if (endsStep) self->OnStepEnd(*ending);
    });
}

void TextAnimator::OnStepEnd(TextAnimation& step) {
    step.OnTransitionEnd.Invoke();
    if (AnimationStepCompleted.HasSubscribers()) AnimationStepCompleted.Raise();
    // With three steps, index 2 is the last: looping returns to 0, otherwise the index stays at 2
    // and the completion event is raised.
    const bool last = _currentStepIndex == static_cast<int>(_steps.size()) - 1;
    if (last) {
        if (!_loop) {
            InvokeAllAnimationsCompleted();
            return;
        }
        _currentStepIndex = 0;
    } else if (_increaseIndex) {
        ++_currentStepIndex;
    }
    if (_triggerNext) Play();
}

} // namespace Tovane::Animation
