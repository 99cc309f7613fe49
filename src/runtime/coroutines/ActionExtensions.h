/*
 * Lets callers name the action first and reorders the arguments for CoroutineController.
 */
#pragma once
#include <string_view>

#include "runtime/coroutines/CoroutineController.h"

/// The action-first forms of the scheduler's delays, in real time; they only forward.
namespace Tovane::Coroutines::ActionExtensions {

inline void DoAfterGivenTime(CoroutineController::Action action, float time, std::string_view key = {}) {
    // false refuses a key already in use instead of overriding it; true ignores the time scale.
    CoroutineController::DoAfterGivenTime(time, std::move(action), key, false, true);
}

inline void DoAfterFixedUpdate(CoroutineController::Action action, std::string_view key = {}) {
    // Waits one fixedDeltaTime of real time, not for an actual physics step.
    CoroutineController::DoAfterFixedUpdate(std::move(action), key, true);
}

inline void DoAfterCondition(CoroutineController::Action action, CoroutineController::Predicate predicate,
                             std::string_view key = {}) {
    CoroutineController::DoAfterCondition(std::move(predicate), std::move(action), key);
}

} // namespace Tovane::Coroutines::ActionExtensions
