#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/ui/StyledTextBase.h"
#include "platform/ui/Text.h"
#include "runtime/number/TovNumberProperties.h"

namespace TovGenerics::Numbers {

/// Shows an integer in a text and counts the shown number to each new value instead of jumping.
/// Changes that arrive during a count are queued and played in order, faster while three or more
/// wait. The owner calls Update() once per frame; counting uses scaled frame time
/// (Engine::Time::deltaTime). Texts are held weakly: a destroyed text counts as absent.
class TovNumber {
public:
    /// Turns a (floored) value into its text.
    using FormatFunction = std::function<std::string(double)>;

    /// increaseTime and decreaseTime: seconds for one whole change up or down (0 or less: the change
    /// is instant). updateInterval: the text is rewritten on every updateInterval-th counting frame
    /// (less than 1 counts as 1). Without a formatter the shared "N0" formatter is used.
    TovNumber(Engine::Text* numberText, float increaseTime, float decreaseTime, int updateInterval);
    TovNumber(Engine::Text* numberText, FormatFunction formatter, float increaseTime, float decreaseTime,
              int updateInterval);
    /// With a styled text (on a canvas or in the scene) instead of the plain one.
    TovNumber(Engine::StyledTextBase* styledText, float increaseTime, float decreaseTime, int updateInterval);
    TovNumber(Engine::StyledTextBase* styledText, FormatFunction formatter, float increaseTime,
              float decreaseTime, int updateInterval);
    /// Without a text: only DigitCountChanged and the values are observable.
    TovNumber(float increaseTime, float decreaseTime, int updateInterval);
    TovNumber(FormatFunction formatter, float increaseTime, float decreaseTime, int updateInterval);

    /// Raised when a shown text may have a different number of characters than before: every time
    /// a number is shown without a plain text, else when the plain text's length changes.
    Engine::Event<> DigitCountChanged;
    /// The plain text written to, if any.
    Engine::Ref<Engine::Text> NumberText;

    /// The value most recently set or changed to.
    std::int64_t Current() const { return _currentValue; }
    /// Sets the value and shows it at once; queued changes keep running (and overwrite the text on
    /// their next rewrite).
    void SetCurrent(std::int64_t value);

    /// Queues a counted change from the current value to `to`.
    void ChangeTo(std::int64_t to);
    /// ChangeTo(Current() + delta).
    void Add(std::int64_t delta);
    /// Drops every queued change, stops counting and shows the current value.
    void ClearAllAnimations();
    /// Advances the running count by one frame; does nothing while idle.
    void Update();

    /// Whether changes are queued (counting) / none are.
    bool InChange() const { return !_queue.empty(); }
    bool IsFinished() const { return _queue.empty(); }

    float IncreaseTime() const { return _increaseTime; }
    void SetIncreaseTime(float seconds) { _increaseTime = seconds; }
    float DecreaseTime() const { return _decreaseTime; }
    void SetDecreaseTime(float seconds) { _decreaseTime = seconds; }

    /// The formatter in use; the shared default one when none was given.
    const FormatFunction& Formatter();
    /// The shared default: FormatN0 with the device's thousands separator.
    static const FormatFunction& DefaultFormatter();

    /// The queued changes, oldest (the one counting) first.
    const std::deque<TovNumberProperties>& Queue() const { return _queue; }

private:
    TovNumber(Engine::Text* numberText, Engine::StyledTextBase* styledText, FormatFunction formatter,
              float increaseTime, float decreaseTime, int updateInterval);

    void Show(double number);
    void Load(const TovNumberProperties& entry);
    float SpeedCoefficient() const;

    Engine::Ref<Engine::StyledTextBase> _styledText;
    std::int64_t _currentValue = 0;
    std::int64_t _lastValue = 0;
    float _increaseTime;
    float _decreaseTime;
    int _updateInterval;
    int _frameCounter = 0;
    bool _animationLoaded = false;
    /// Counts loads and clears, so Update can tell that a handler changed the running animation.
    std::uint64_t _animationsLoaded = 0;
    double _deltaFrom = 0;
    double _deltaTo = 0;
    double _totalDelta = 0;
    float _listLengthSpeedCoefficient = 10.0f;
    FormatFunction _formatter;
    std::deque<TovNumberProperties> _queue;
};

} // namespace TovGenerics::Numbers
