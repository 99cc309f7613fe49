/*
 * Stores tween states in fixed-size chunks, advances them each frame and stops them. Ending a
 * tween takes two steps: MarkDead clears alive, so handles stop finding it at once, and Recycle
 * later resets the slot and raises its generation. Callbacks may create or stop tweens, so _busy
 * is raised around the code that runs them, and Recycle runs only while it is 0. Children of a
 * sequence are listed in _live too, but Update leaves moving them to their sequence.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/core/Loop.h"
#include "platform/core/Time.h"
#include "platform/tween/TweenTimeline.h"

namespace Engine {

namespace {
/// The first generation the next manager hands out.
std::uint32_t nextFirstGeneration = 1;
} // namespace

TweenManager* TweenManager::Get() {
    return Loop::Exists() ? Loop::Instance().tweens() : nullptr;
}

TweenState* TweenManager::CreateInRunning(TweenKind kind) {
    TweenManager* manager = Get();
    if (!manager) {
        Debug::LogError("Tweens need a running engine.");
        return nullptr;
    }
    return manager->Create(kind);
}

TweenState* TweenManager::FindLive(const Tween& handle) {
    TweenManager* manager = Get();
    return manager ? manager->Find(handle) : nullptr;
}

TweenManager::TweenManager() : _firstGeneration(nextFirstGeneration) {}

TweenManager::~TweenManager() {
    DropAll();
    std::uint32_t last = _firstGeneration;
    for (std::uint32_t slot = 0; slot < _slotCount; ++slot)
        last = std::max(last, At(slot).generation);
    // The next manager starts past the highest generation reached here. On wrap-around 0 is
    // skipped, because it marks an empty handle.
    nextFirstGeneration = last + 1 == 0 ? 1 : last + 1;
}

void TweenManager::DropAll() {
    KillAll();
    // During an update or a callback the slots must stay as they are, since the code further up
    // still holds references into them.
    if (_busy == 0) Recycle();
}

TweenState& TweenManager::At(std::uint32_t slot) {
    // Slot 300 is element 44 of chunk 1. Chunks are held by pointer, so growing _chunks moves no
    // state.
    return (*_chunks[slot / kChunkSize])[slot % kChunkSize];
}

TweenState& TweenManager::NewSlot() {
    std::uint32_t slot;
    if (!_freeSlots.empty()) {
        slot = _freeSlots.back();
        _freeSlots.pop_back();
    } else {
        if (_slotCount == _chunks.size() * kChunkSize) _chunks.push_back(std::make_unique<Chunk>());
        slot = _slotCount++;
        // Only a fresh slot gets the first generation. A reused one keeps the value Recycle
        // raised, which shuts out its old handles.
        At(slot).generation = _firstGeneration;
    }
    TweenState& s = At(slot);
    s.slot = slot;
    return s;
}

TweenState* TweenManager::Create(TweenKind kind) {
    TweenState& s = NewSlot();
    s.alive = true;
    s.kind = kind;
    s.ease = kind == TweenKind::Sequence ? Ease::Linear : DefaultEase;
    _live.push_back(s.slot);
    return &s;
}

TweenState* TweenManager::Find(const Tween& handle) {
    // A handle kept from an earlier engine may name a slot this manager has not reached, so the
    // bound comes before At.
    if (handle._generation == 0 || handle._slot >= _slotCount) return nullptr;
    TweenState& s = At(handle._slot);
    return s.alive && s.generation == handle._generation ? &s : nullptr;
}

void TweenManager::Update() {
    const double scaled = Time::deltaTime;
    const double real = Time::unscaledDeltaTime;
    ++_busy;
    // Fixing the count makes tweens created by callbacks wait for the next frame. The loop uses
    // indexes because such a creation may reallocate _live.
    const std::size_t count = _live.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenState& s = At(_live[i]);
        if (!s.alive || s.parent != kNoSlot) continue;
        if (TargetLost(s)) {
            MarkDead(s);
            continue;
        }
        if (!s.playing) continue;
        GotoElapsed(s, s.elapsed + (s.realTime ? real : scaled));
        // A callback run during the move may have killed s, which must then not complete as well.
        if (s.alive && s.elapsed + kTweenTimeEpsilon >= TotalSpan(s)) Finish(s);
    }
    --_busy;
    if (_busy == 0 && _hasDead) Recycle();
}

void TweenManager::Finish(TweenState& s) {
    // Marked dead first, so onComplete already sees the handle as inactive. The function is stored
    // in s itself, so callers keep _busy above 0 to stop the slot being reset while it runs.
    MarkDead(s);
    InvokeCallback(s.onComplete);
}

void TweenManager::MarkDead(TweenState& s) {
    if (!s.alive) return;
    s.alive = false;
    _hasDead = true;
    for (SequenceEntry& e : s.entries)
        if (e.child) MarkDead(*e.child);
}

void TweenManager::Recycle() {
    // Live slots move down over dead ones, which keeps creation order: 4, 7, 9 with 7 dead becomes
    // 4, 9.
    std::size_t kept = 0;
    for (std::uint32_t slot : _live) {
        TweenState& s = At(slot);
        if (s.alive) {
            _live[kept++] = slot;
            continue;
        }
        std::uint32_t generation = s.generation + 1;
        // Clearing the whole state also releases its callbacks and references, so slot and
        // generation must be put back afterwards.
        s = TweenState{};
        s.slot = slot;
        s.generation = generation == 0 ? 1 : generation;
        _freeSlots.push_back(slot);
    }
    _live.resize(kept);
    _hasDead = false;
}

void TweenManager::Kill(TweenState& s, bool complete) {
    if (s.parent != kNoSlot) {
        Debug::LogWarning("A tween inside a sequence stops with its sequence.");
        return;
    }
    // An endless tween has no end to jump to and a lost target leaves nothing to complete, so both
    // stop without onComplete.
    if (!complete || s.loops < 0 || TargetLost(s)) {
        MarkDead(s);
        return;
    }
    ++_busy;
    GotoElapsed(s, TotalSpan(s));
    if (s.alive) Finish(s);
    // The dead slot is left for a later Recycle, so a loop over _live that called this keeps valid
    // indexes.
    --_busy;
}

void TweenManager::Complete(TweenState& s) {
    if (s.loops < 0 && s.parent == kNoSlot) return;
    Kill(s, true);
}

bool TweenManager::IsEditable(const TweenState& sequence) {
    if (!sequence.started && sequence.elapsed == 0 && sequence.parent == kNoSlot) return true;
    Debug::LogWarning("A sequence cannot change once it has started or is inside another sequence.");
    return false;
}

bool TweenManager::Append(TweenState& sequence, TweenState& child, bool join) {
    if (!IsEditable(sequence)) return false;
    if (&child == &sequence || child.parent != kNoSlot || child.started || child.elapsed > 0) {
        Debug::LogWarning("Only a tween that has not started and is in no sequence can join a sequence.");
        return false;
    }
    if (child.loops < 0) {
        Debug::LogWarning("A tween looping forever plays once inside a sequence.");
        // Must come before TotalSpan below, which measures the child for its place on the
        // timeline.
        child.loops = 1;
    }
    double start = join ? sequence.lastStart : sequence.body;
    double span = TotalSpan(child);
    sequence.entries.push_back(SequenceEntry{&child, {}, start, span, false});
    child.parent = sequence.slot;
    sequence.lastStart = start;
    // With body 2 and lastStart 0, joining a span of 3 gives start 0 and body 3, while joining a
    // span of 1 leaves body at 2.
    sequence.body = std::max(sequence.body, start + span);
    return true;
}

template <class F> int TweenManager::ForEachRootOf(const Object* target, F&& action) {
    if (!target) return 0;
    int affected = 0;
    ++_busy;
    // Actions may run callbacks that add tweens; those lie past this count and are not visited.
    const std::size_t count = _live.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenState& s = At(_live[i]);
        if (!s.alive || s.parent != kNoSlot || !s.hasTarget || s.target.get() != target) continue;
        if (action(s)) ++affected;
    }
    --_busy;
    return affected;
}

int TweenManager::KillTarget(const Object* target, bool complete) {
    return ForEachRootOf(target, [&](TweenState& s) {
        Kill(s, complete);
        return true;
    });
}

int TweenManager::CompleteTarget(const Object* target) {
    return ForEachRootOf(target, [&](TweenState& s) {
        // Endless tweens keep running and are not counted.
        if (s.loops < 0) return false;
        Complete(s);
        return true;
    });
}

bool TweenManager::IsTweening(const Object* target) {
    return ForEachRootOf(target, [](TweenState&) { return true; }) > 0;
}

void TweenManager::KillAll() {
    // MarkDead runs no callbacks, so _live cannot change under this loop.
    for (std::uint32_t slot : _live)
        MarkDead(At(slot));
}

int TweenManager::ActiveCount() const {
    int count = 0;
    for (std::uint32_t slot : _live)
        if ((*_chunks[slot / kChunkSize])[slot % kChunkSize].alive) ++count;
    return count;
}

} // namespace Engine
