#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/math/Color.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace Engine {

/// A one-shot burst of square particles (shatter shards, coins): Play throws count particles out
/// from the object's position in random directions; they fall under gravity, fade from the start
/// to the end colour and are gone after lifetime seconds (scaled time). Directions come from the
/// engine's Random, so a seeded run repeats.
class ParticleBurst final : public Renderer {
public:
    int count = 20;
    /// Metres per second, each particle between half and all of it.
    float speed = 4.0f;
    float lifetime = 1.0f;
    /// Edge length in metres.
    float size = 0.15f;
    Color startColor = Color::white;
    Color endColor = Color::white.WithAlpha(0.0f);
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    bool playOnEnable = false;

    void Play();
    /// True from Play until the last particle is gone.
    bool isPlaying() const;

    bool HasDraw() const override;
    bool PrepareDraw(const Camera& camera, MeshDraw& outDraw) override;
    void OnEnable() override;

    template <class V> void Fields(V& v) {
        Renderer::Fields(v);
        v("count", count);
        v("speed", speed);
        v("lifetime", lifetime);
        v("size", size);
        v("startColor", startColor);
        v("endColor", endColor);
        v("gravity", gravity);
        v("playOnEnable", playOnEnable);
    }

private:
    glm::vec3 _origin{0.0f};
    double _startTime = -1.0;
    std::vector<glm::vec3> _velocities;
    Mesh _quads;
};

} // namespace Engine
