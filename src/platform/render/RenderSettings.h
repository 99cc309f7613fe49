#pragma once
#include "platform/math/Color.h"

namespace Engine {

/// How fog thickens with distance from the camera (the numbers match the game's theme data).
enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

/// The scene-wide drawing settings: fog and ambient light. Process-wide; reset when an engine
/// shuts down. The fog colour comes from here unless a global fog keyword picks the global colour
/// or gradient (see Shader).
class RenderSettings {
public:
    static inline bool fog = false;
    static inline FogMode fogMode = FogMode::Linear;
    static inline Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    /// Linear fog: none before the start distance, full from the end distance (metres).
    static inline float fogStartDistance = 0.0f;
    static inline float fogEndDistance = 300.0f;
    /// Exponential fogs: visibility exp(-density * d), or exp(-(density * d)^2).
    static inline float fogDensity = 0.01f;
    /// Light every lit surface gets regardless of the light's direction.
    static inline Color ambientLight{0.4f, 0.4f, 0.45f, 1.0f};

    /// Back to the values above.
    static void Reset();
};

} // namespace Engine
