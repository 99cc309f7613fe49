#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/tween/TweenState.h"

namespace Engine {

class Object;

/// The running engine's store and player of tweens, a system of the frame loop (the Tweens, Tween
/// and Sequence front ends call it). Storage is stable: a tween's state never moves while it lives,
/// and a finished tween's slot is reused only after the frame's update. PostUpdate advances every
/// playing root tween by Time::deltaTime (or Time::unscaledDeltaTime for real-time tweens), in
/// creation order; the start of the engine's shutdown drops every tween silently. A tween made while
/// tweens update starts advancing on the next frame. Handles of one engine never name a tween of
/// another.
class TweenManager final : public EngineSystem {
public:
    /// The running engine's manager; null without an engine.
    static TweenManager* Get();

    TweenManager();
    ~TweenManager() override;
    const char* name() const override { return "the tween manager"; }
    void ShutdownBegun() override { DropAll(); }

    /// A new playing root tween of this kind.
    TweenState* Create(TweenKind kind);
    /// A new playing root tween of the running engine; null without one (logged).
    static TweenState* CreateInRunning(TweenKind kind);
    /// The live state a handle names in the running engine, or null.
    static TweenState* FindLive(const Tween& handle);
    /// The live state a handle names, or null.
    TweenState* Find(const Tween& handle);
    static Tween HandleOf(const TweenState& s) { return Tween(s.slot, s.generation); }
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
    /// Advances every playing root tween by the frame's time.
    void Update();

private:
    static constexpr std::uint32_t kChunkSize = 256;
    using Chunk = std::array<TweenState, kChunkSize>;

    void DropAll();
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
    /// Where this manager's generations start: past every earlier manager's, so a handle kept from
    /// an earlier engine finds nothing.
    std::uint32_t _firstGeneration;
};

} // namespace Engine
