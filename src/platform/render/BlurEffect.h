#pragma once
#include "platform/core/Behaviour.h"

namespace Engine {

/// On a camera that draws into a render texture: while enabled, each picture the camera draws is
/// blurred in place (a separable Gaussian), for frozen backdrops behind menus.
class BlurEffect final : public Behaviour {
public:
    /// Distance between the taps in pixels; larger spreads blur more.
    float spread = 2.0f;
    /// Passes; each one blurs the last one's result again.
    int iterations = 3;

    template <class V> void Fields(V& v) {
        v("spread", spread);
        v("iterations", iterations);
    }
};

} // namespace Engine
