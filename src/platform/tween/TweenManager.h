#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/tween/TweenState.h"

namespace Engine {

class Object;

/// The process-wide store and player of tweens (the Tweens, Tween and Sequence front ends call it).
/// Storage is stable: a tween's state never moves while it lives, and a finished tween's slot is
/// reused only after the frame's update. It hooks itself into the running engine when the first
/// tween is made: PostUpdate advances every playing root tween by Time::deltaTime (or
/// Time::unscaledDeltaTime for real-time tweens), in creation order; ShuttingDown drops every tween
/// silently. A tween made while tweens update starts advancing on the next frame.
class TweenManager {
public:
    static TweenManager& Get();

    /// A new playing root tween of this kind, or null when no engine runs (logged).
    TweenState* Create(TweenKind kind);
    /// The live state a handle names, or null.
    TweenState* Find(const Tween& handle);
    Tween HandleOf(const TweenState& s) const { return Tween(s.slot, s.generation); }
    TweenState& At(std::uint32_t slot);

    /// Kill, with or without completing (see Tween::Kill).
    void Kill(TweenState& s, bool complete);
    /// See Tween::Complete.
    void Complete(TweenState& s);
    /// Puts child at the end of sequence (join: alongside the last item); false when refused (logged).
    bool Append(TweenState& sequence, TweenState& child, bool join);
    /// False (logged) once the sequence has started or sits inside another sequence.
    static bool IsEditable(const TweenState& sequence);

    /// Root tweens found under this target; each returns how many it stopped.
    int KillTarget(const Object* target, bool complete);
    int CompleteTarget(const Object* target);
    bool IsTweening(const Object* target);
    /// Stops every tween silently.
    void KillAll();
    /// Live tweens, those inside sequences included.
    int ActiveCount() const;

private:
    static constexpr std::uint32_t kChunkSize = 256;
    using Chunk = std::array<TweenState, kChunkSize>;

    TweenManager() = default;
    bool EnsureHooked();
    void DropAll();
    void Update();
    void Finish(TweenState& s);
    void MarkDead(TweenState& s);
    void Recycle();
    TweenState& NewSlot();
    template <class F> int ForEachRootOf(const Object* target, F&& action);

    std::vector<std::unique_ptr<Chunk>> _chunks;
    std::uint32_t _slotCount = 0;
    std::vector<std::uint32_t> _freeSlots;
    /// Every live tween's slot in creation order (dead ones until Recycle).
    std::vector<std::uint32_t> _live;
    bool _hasDead = false;
    /// Depth of updates and of callbacks run from Kill/Complete: slots are recycled only at 0.
    int _busy = 0;
    /// The engine whose PostUpdate and ShuttingDown we are subscribed to (Loop::id), 0 for none.
    std::uint64_t _engineId = 0;
};

} // namespace Engine
