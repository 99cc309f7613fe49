#pragma once
#include <functional>

#include "platform/tween/Tween.h"

namespace Engine {

/// A tween that plays other tweens on one timeline (made by Tweens::CreateSequence). Items are laid
/// out while building; once the sequence has started it cannot change. Its children belong to it:
/// they play, loop and stop with it, and are not found by target. Each child captures its start
/// value when the timeline reaches it; a restarting loop puts the children back to those values.
/// The Tween setters return a Tween: add every item before them.
class Sequence : public Tween {
public:
    Sequence() = default;

    /// Adds the tween after everything so far (its delay and loops included). The tween must be new:
    /// not started and in no sequence.
    Sequence Append(Tween tween) const;
    /// Adds the tween to start together with the last appended tween or callback.
    Sequence Join(Tween tween) const;
    /// Adds seconds of nothing at the end.
    Sequence AppendInterval(float seconds) const;
    /// Adds a call at the end, made when the timeline passes it going forward.
    Sequence AppendCallback(std::function<void()> callback) const;

private:
    friend class Tweens;
    explicit Sequence(Tween tween) : Tween(tween) {}
    Sequence Add(Tween tween, bool join) const;
};

} // namespace Engine
