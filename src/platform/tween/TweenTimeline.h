#pragma once
#include <functional>

#include "platform/tween/TweenState.h"

// How one tween moves through its time: the stepping the manager and sequences share.

namespace Engine {

/// Seconds from the start (delay included) to the end; infinity when looping forever.
double TotalSpan(const TweenState& s);
/// True once the driven object or the bound target was destroyed.
bool TargetLost(const TweenState& s);
/// Puts the tween at `elapsed` seconds of its own time: starts it once its delay is over (start
/// value captured, OnStart), applies the eased value or moves a sequence's children, then calls
/// OnUpdate. A tween whose object is gone is left alone.
void GotoElapsed(TweenState& s, double elapsed);
/// Calls a stored callback; safe when the callback replaces itself or kills its tween.
void InvokeCallback(std::function<void()>& callback);

} // namespace Engine
