/*
 * Animates a whole number on screen from its old value to its new one. ChangeTo queues changes;
 * Update, which expects one call per frame, moves the front one towards its target and loads the
 * next when it arrives. Show formats a value and writes it to whichever texts are present.
 * _currentValue already holds the final target while the shown number still lags behind.
 */
#include "runtime/number/TovNumber.h"

#include <cmath>
#include <utility>

#include "platform/core/Time.h"
#include "runtime/number/NumberFormat.h"

namespace TovGenerics::Numbers {

TovNumber::TovNumber(Engine::Text* numberText, Engine::StyledTextBase* styledText, FormatFunction formatter,
                     float increaseTime, float decreaseTime, int updateInterval)
    : NumberText(numberText), _styledText(styledText), _increaseTime(increaseTime),
      _decreaseTime(decreaseTime),
      // A zero interval would divide by zero; below 1 the text is rewritten every frame.
      _updateInterval(updateInterval < 1 ? 1 : updateInterval), _formatter(std::move(formatter)) {}

TovNumber::TovNumber(Engine::Text* numberText, float increaseTime, float decreaseTime, int updateInterval)
    : TovNumber(numberText, nullptr, nullptr, increaseTime, decreaseTime, updateInterval) {}

TovNumber::TovNumber(Engine::Text* numberText, FormatFunction formatter, float increaseTime,
                     float decreaseTime, int updateInterval)
    : TovNumber(numberText, nullptr, std::move(formatter), increaseTime, decreaseTime, updateInterval) {}

TovNumber::TovNumber(Engine::StyledTextBase* styledText, float increaseTime, float decreaseTime,
                     int updateInterval)
    : TovNumber(nullptr, styledText, nullptr, increaseTime, decreaseTime, updateInterval) {}

TovNumber::TovNumber(Engine::StyledTextBase* styledText, FormatFunction formatter, float increaseTime,
                     float decreaseTime, int updateInterval)
    : TovNumber(nullptr, styledText, std::move(formatter), increaseTime, decreaseTime, updateInterval) {}

TovNumber::TovNumber(float increaseTime, float decreaseTime, int updateInterval)
    : TovNumber(nullptr, nullptr, nullptr, increaseTime, decreaseTime, updateInterval) {}

TovNumber::TovNumber(FormatFunction formatter, float increaseTime, float decreaseTime, int updateInterval)
    : TovNumber(nullptr, nullptr, std::move(formatter), increaseTime, decreaseTime, updateInterval) {}

const TovNumber::FormatFunction& TovNumber::DefaultFormatter() {
    static const FormatFunction formatter = [](double value) { return NumberFormat::FormatN0(value); };
    return formatter;
}

// Constructors without a formatter leave it empty; the default is put in at first use.
const TovNumber::FormatFunction& TovNumber::Formatter() {
    if (!_formatter) _formatter = DefaultFormatter();
    return _formatter;
}

void TovNumber::SetCurrent(std::int64_t value) {
    _currentValue = value;
    Show(static_cast<double>(value));
}

// The current value jumps to the target at once, so changes chain: from 100, Add(50) and Add(-20)
// queue 100 to 150 and 150 to 130. Only a lone entry is loaded here; Update loads the others in
// turn.
void TovNumber::ChangeTo(std::int64_t to) {
    _lastValue = _currentValue;
    _currentValue = to;
    float duration = to > _lastValue ? _increaseTime : _decreaseTime;
    _queue.emplace_back(_lastValue, to, duration);
    if (_queue.size() == 1) Load(_queue.front());
}

void TovNumber::Add(std::int64_t delta) {
    ChangeTo(_currentValue + delta);
}

void TovNumber::ClearAllAnimations() {
    _queue.clear();
    _animationLoaded = false;
    // Counted before Show, so that an Update whose handler called this method sees that its change
    // is gone.
    ++_animationsLoaded;
    Show(static_cast<double>(_currentValue));
}

// Long queues play faster: six queued changes, the running one included, move twice as fast as
// three.
float TovNumber::SpeedCoefficient() const {
    if (_queue.size() < 3) return 1.0f;
    return _listLengthSpeedCoefficient * static_cast<float>(_queue.size()) / 3.0f;
}

void TovNumber::Update() {
    if (!_animationLoaded) return;
    float coefficient = SpeedCoefficient();
    bool upwards = _deltaFrom < _deltaTo;
    float duration = upwards ? _increaseTime : _decreaseTime;
    // A duration of 0 or less would step by infinity, by NaN (no change over zero time) or backwards,
    // and the count would never end: such a change completes at once.
    double step = duration > 0.0f ? _totalDelta * Engine::Time::deltaTime * coefficient / duration
                                  : std::abs(_deltaTo - _deltaFrom);
    // 0 to 100 over 2 seconds, at 0.02 seconds a frame and coefficient 1, steps by 1.
    _deltaFrom += upwards ? step : -step;

    // Never reset; wraps instead of overflowing.
    _frameCounter = static_cast<int>(static_cast<unsigned>(_frameCounter) + 1u);
    // A DigitCountChanged handler may clear or replace the running change: then its change stands.
    const std::uint64_t animation = _animationsLoaded;
    if (_frameCounter % _updateInterval == 0) Show(_deltaFrom);
    if (_animationsLoaded != animation) return;

    // A step may overshoot, so the exact target is shown last. Equal ends finish here in their
    // first Update.
    if (upwards ? _deltaFrom >= _deltaTo : _deltaFrom <= _deltaTo) {
        Show(_deltaTo);
        // Once a handler has cleared the queue, the pop below would hit an empty queue or drop a
        // newer change.
        if (_animationsLoaded != animation) return;
        _animationLoaded = false;
        _queue.pop_front();
        if (!_queue.empty()) Load(_queue.front());
    }
}

void TovNumber::Load(const TovNumberProperties& entry) {
    _deltaFrom = static_cast<double>(entry.From);
    _deltaTo = static_cast<double>(entry.To);
    _totalDelta = std::abs(_deltaTo - _deltaFrom);
    _animationLoaded = true;
    ++_animationsLoaded;
}

void TovNumber::Show(double number) {
    // Rounded down, so counting up to 100 shows 99 at 99.6 and 100 only on arrival.
    std::string text = Formatter()(std::floor(number));
    Engine::Text* numberText = NumberText.get();
    // Raised before the new text is set, so handlers still find the old one in NumberText. Lengths
    // include separators: 999 to 1,000 goes from 3 to 5 characters. Without a NumberText there is
    // no old length, so each Show raises it.
    if (!numberText || numberText->text().size() != text.size()) DigitCountChanged.Raise();
    if (numberText) numberText->SetText(text);
    if (Engine::StyledTextBase* styledText = _styledText.get()) styledText->SetText(text);
}

} // namespace TovGenerics::Numbers
