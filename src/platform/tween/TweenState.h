#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/RotateMode.h"
#include "platform/tween/Tween.h"

// Engine internals of the tween system: the stored state of one tween and its timeline.

namespace Engine {

class Transform;
class IColorTarget;
class IVolumeTarget;
struct TweenState;

inline constexpr std::uint32_t kNoSlot = std::numeric_limits<std::uint32_t>::max();
/// As the routine host: times this close count as reached. Seconds.
inline constexpr double kTweenTimeEpsilon = 1e-5;

/// What a tween drives.
enum class TweenKind : std::uint8_t {
    Move,       // world position
    MoveLocal,  // local position
    MoveLocalY, // local y only
    Scale,      // local scale
    Rotate,     // world or local rotation, by RotateMode
    Fade,       // colour alpha only
    ColorTo,    // whole colour
    Volume,     // volume target
    Value,      // getter/setter
    Sequence,   // children on a timeline
};

/// One item of a sequence: a child tween or a callback, at a start time in the sequence.
struct SequenceEntry {
    TweenState* child = nullptr; // null for a callback
    std::function<void()> callback;
    double start = 0;
    double span = 0;
    /// The callback fired, or the child completed, in the current pass.
    bool passed = false;
};

struct TweenState {
    std::uint32_t slot = kNoSlot;
    std::uint32_t generation = 1;
    bool alive = false;
    /// Slot of the sequence that plays this tween, or kNoSlot for a root tween.
    std::uint32_t parent = kNoSlot;

    TweenKind kind = TweenKind::Value;
    Ease ease = DefaultEase;
    LoopType loopType = LoopType::Restart;
    RotateMode rotateMode = RotateMode::Fast;
    bool localSpace = false; // Rotate: local rotation
    bool snapping = false;   // Move, MoveLocal: whole units
    bool realTime = false;
    bool playing = true;
    bool started = false;
    bool fromGiven = false; // Value: from set at creation rather than read at start
    int loops = 1;
    float delay = 0;
    float duration = 0;
    /// Seconds of the tween's own time since it was made (delay included).
    double elapsed = 0;

    // Float in x, vec3 in xyz, Color in rgba, quaternion in xyzw, Euler degrees in xyz.
    glm::vec4 from{0.0f};
    glm::vec4 to{0.0f};

    Transform* transform = nullptr;
    IColorTarget* colour = nullptr;
    IVolumeTarget* volume = nullptr;
    std::function<glm::vec4()> get;
    std::function<void(glm::vec4)> set;
    /// The object being driven; the tween stops once it is gone.
    Ref<Object> owner;
    bool hasOwner = false;
    /// The object the tween is found under; the tween stops once it is gone.
    Ref<Object> target;
    bool hasTarget = false;

    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

    // Sequence: items in start order, the length of one pass and where the children stand.
    std::vector<SequenceEntry> entries;
    double body = 0;
    double lastStart = 0;
    std::int64_t passLoop = 0;
    double passPosition = 0;
};

} // namespace Engine
