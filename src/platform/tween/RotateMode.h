#pragma once

namespace Engine {

/// How a rotation tween reads its Euler degrees.
enum class RotateMode {
    /// To that orientation the shortest way (at most 180 degrees).
    Fast,
    /// From the current Euler angles to the given ones, each angle tweened as a number, so 360 turns
    /// once.
    FastBeyond360,
    /// By the given angles about the world axes (the parent's axes for a local rotation).
    WorldAxisAdd,
    /// By the given angles about the object's own axes.
    LocalAxisAdd,
};

} // namespace Engine
