#pragma once
#include <string_view>

#include "runtime/coroutines/CoroutineController.h"

/// The routine-first forms of the scheduler's calls; they only forward.
namespace Tovane::Coroutines::EnumeratorExtensions {

inline void StartCoroutine(Engine::Routine routine, bool overrideIfExists = false,
                           CoroutineController::FinishedCallback onFinished = {}) {
    CoroutineController::StartCoroutine(std::move(routine), overrideIfExists, std::move(onFinished));
}

inline void StartCoroutine(Engine::Routine routine, std::string_view key, bool overrideIfExists = false,
                           CoroutineController::FinishedCallback onFinished = {}) {
    CoroutineController::StartCoroutine(std::move(routine), key, overrideIfExists, std::move(onFinished));
}

/// Keeps a text literal key from converting to the bool of the first form.
inline void StartCoroutine(Engine::Routine routine, const char* key, bool overrideIfExists = false,
                           CoroutineController::FinishedCallback onFinished = {}) {
    CoroutineController::StartCoroutine(std::move(routine), key, overrideIfExists, std::move(onFinished));
}

inline void StopCoroutine(const Engine::Routine& routine) {
    CoroutineController::StopCoroutine(routine);
}

/// Stops key; the routine is ignored.
inline void StopCoroutine(const Engine::Routine& /*routine*/, std::string_view key) {
    CoroutineController::StopCoroutine(key);
}

} // namespace Tovane::Coroutines::EnumeratorExtensions
