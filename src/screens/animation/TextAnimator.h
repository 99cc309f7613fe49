#pragma once
#include <vector>

#include "platform/tween/Tween.h"
#include "platform/ui/StyledText.h"
#include "runtime/animation/TovAnimator.h"
#include "runtime/logging/TovLog.h"
#include "screens/animation/TextAnimation.h"

namespace Tovane::Animation {

/// Plays a list of text steps on _text. At the end of the last step it stops (raising
/// AllAnimationsCompleted) unless it loops; with _triggerNext each step end plays the next.
class TextAnimator : public TovAnimator {
public:
    /// Tweens started and not yet finished.
    std::vector<Engine::Tween> ActiveTweens;

    std::vector<TextAnimation>& Steps() { return _steps; }
    TextAnimation& ToDefaultState() { return _toDefaultState; }
    int CurrentStepIndex() const { return _currentStepIndex; }

    void Play() override;
    void PlayIndex(int index) override;
    void PlayNextIndex() override;
    void Pause() override;
    void Resume() override;
    void Stop() override;
    void ToDefault() override;

    void OnEnable() override;
    void OnDisable() override;

    template <class V> void Fields(V& v) {
        v("_text", _text);
        v("_playOnAwake", _playOnAwake);
        v("_loop", _loop);
        v("_triggerNext", _triggerNext);
        v("_steps", _steps);
        v("_toDefaultState", _toDefaultState);
    }

    Logging::TovLog Log{"TextAnimator", Logging::DebugLevels::Error};

private:
    void AnimateCurrentStep();
    void Animate(TextAnimation& step);
    void AddTween(Engine::Tween tween, TextAnimation& step);
    void OnStepEnd(TextAnimation& step);
    void ShowNumber(TextAnimation& step, float value);

    Engine::Ref<Engine::StyledText> _text;
    bool _playOnAwake = false;
    bool _loop = false;
    bool _triggerNext = false;
    std::vector<TextAnimation> _steps;
    TextAnimation _toDefaultState;
    int _currentStepIndex = 0;
    bool _increaseIndex = false;
    bool _listeningCompleteEvent = false;
};

} // namespace Tovane::Animation
