#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"

namespace Engine {

/// A directional light shining along its transform's +z. Lit materials take the first live
/// light plus RenderSettings::ambientLight; without a light only the ambient.
class Light final : public Behaviour {
public:
    static const std::vector<Light*>& allLights();

    Color color = Color::white;
    float intensity = 1.0f;

    void OnEnable() override;
    void OnDisable() override;

    template <class V> void Fields(V& v) {
        v("color", color);
        v("intensity", intensity);
    }
};

} // namespace Engine
