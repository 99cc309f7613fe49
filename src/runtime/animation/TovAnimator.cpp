/*
 * Raises an animator's completion event, and only when it has subscribers.
 */
#include "runtime/animation/TovAnimator.h"

namespace Tovane::Animation {

void TovAnimator::InvokeAllAnimationsCompleted() {
    if (AllAnimationsCompleted.HasSubscribers()) AllAnimationsCompleted.Raise();
}

} // namespace Tovane::Animation
