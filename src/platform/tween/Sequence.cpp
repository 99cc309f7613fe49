/*
 * Builds a sequence's timeline by adding tweens, gaps and callbacks to its TweenState. Each call
 * looks the state up again and returns the same handle, so a chain goes on even after a refused
 * item. TweenManager::Append places the tweens; gaps and callbacks are written directly here.
 */
#include "platform/tween/Sequence.h"

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/tween/TweenManager.h"

namespace Engine {
namespace {

TweenState* EditableSequence(const Tween& handle) {
    TweenState* s = TweenManager::FindLive(handle);
    return s && TweenManager::IsEditable(*s) ? s : nullptr;
}

} // namespace

Sequence Sequence::Add(Tween tween, bool join) const {
    TweenState* sequence = EditableSequence(*this);
    if (!sequence) return *this;
    TweenState* child = TweenManager::FindLive(tween);
    if (!child) {
        Debug::LogWarning("An inactive tween cannot join a sequence.");
        return *this;
    }
    TweenManager::Get()->Append(*sequence, *child, join);
    return *this;
}

Sequence Sequence::Append(Tween tween) const {
    return Add(tween, false);
}

Sequence Sequence::Join(Tween tween) const {
    return Add(tween, true);
}

Sequence Sequence::AppendInterval(float seconds) const {
    // lastStart stays put, so a Join after a gap still starts with the item before the gap.
    if (TweenState* s = EditableSequence(*this)) s->body += std::max(0.0f, seconds);
    return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> callback) const {
    if (TweenState* s = EditableSequence(*this)) {
        s->entries.push_back(SequenceEntry{nullptr, std::move(callback), s->body, 0.0, false});
        // A callback takes no time, so a Join or an Append right after it starts at this same
        // point.
        s->lastStart = s->body;
    }
    return *this;
}

} // namespace Engine
