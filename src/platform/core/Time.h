#pragma once

namespace Engine {

/// Frame timing, written by the Loop at the start of every frame. Seconds.
/// The settable values are timeScale, fixedDeltaTime and maximumDeltaTime.
struct Time {
    /// Scaled seconds since the last frame (fixedDeltaTime inside a fixed step), at most maximumDeltaTime.
    static inline float deltaTime = 0;
    static inline float unscaledDeltaTime = 0;
    static inline float fixedDeltaTime = 0.02f;
    /// Caps deltaTime (and so the fixed steps run per frame).
    static inline float maximumDeltaTime = 1.0f / 3.0f;
    static inline float timeScale = 1;
    /// Scaled seconds since the start.
    static inline double time = 0;
    static inline double fixedTime = 0;
    static inline double unscaledTime = 0;
    /// Real seconds since the loop was created, read from the clock.
    static inline double realtimeSinceStartup = 0;
    static inline int frameCount = 0;
    static inline bool inFixedTimeStep = false;

    static void Reset();
};

} // namespace Engine
