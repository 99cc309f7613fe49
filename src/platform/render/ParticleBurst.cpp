/*
 * Draws a burst of camera-facing squares that fly out from one point. Play stores only the origin,
 * the start time and one random velocity per particle; PrepareDraw works out every position from
 * the burst's age, so there is no per-frame update. Playing again replaces the running burst.
 */
#include "platform/render/ParticleBurst.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"
#include "platform/reflection/Reflect.h"
#include "platform/render/Camera.h"

TOV_COMPONENT(Engine::ParticleBurst);

namespace Engine {

void ParticleBurst::OnEnable() {
    Renderer::OnEnable();
    if (playOnEnable) Play();
}

void ParticleBurst::Play() {
    // The origin is fixed here, so moving the object later does not drag the particles along.
    _origin = transform()->position();
    _startTime = Time::time;
    // A negative count is treated as 0; the burst then still counts as playing, but HasDraw is
    // false.
    _velocities.resize(static_cast<std::size_t>(std::max(count, 0)));
    // Random directions at half to full speed: with speed 4, each particle gets between 2 and 4.
    for (glm::vec3& velocity : _velocities)
        velocity = Random::onUnitSphere() * speed * Random::Range(0.5f, 1.0f);
}

bool ParticleBurst::isPlaying() const {
    // A negative start time means there is no burst to show.
    return _startTime >= 0.0 && Time::time - _startTime < lifetime;
}

bool ParticleBurst::HasDraw() const {
    return isPlaying() && !_velocities.empty();
}

bool ParticleBurst::PrepareDraw(const Camera& camera, MeshDraw& outDraw) {
    if (!HasDraw()) return false;
    const float age = static_cast<float>(Time::time - _startTime);
    const float t = lifetime > 0.0f ? age / lifetime : 1.0f;
    const glm::vec4 color = Color::Lerp(startColor, endColor, t).ToVec4();
    const glm::vec3 right = camera.transform()->right() * (0.5f * size);
    const glm::vec3 up = camera.transform()->up() * (0.5f * size);
    const glm::vec3 normal = -camera.transform()->forward();
    _quads.vertices.clear();
    _quads.indices.clear();
    for (const glm::vec3& velocity : _velocities) {
        // Constant acceleration in closed form: upward velocity 2 with gravity -10 at age 0.5
        // gives 1 - 1.25, so the particle is 0.25 below the origin.
        const glm::vec3 p = _origin + velocity * age + 0.5f * gravity * age * age;
        const auto a = static_cast<std::uint32_t>(_quads.vertices.size());
        _quads.vertices.push_back({p - right - up, normal, {0, 0}, color});
        _quads.vertices.push_back({p + right - up, normal, {1, 0}, color});
        _quads.vertices.push_back({p + right + up, normal, {1, 1}, color});
        _quads.vertices.push_back({p - right + up, normal, {0, 1}, color});
        _quads.indices.insert(_quads.indices.end(), {a, a + 1, a + 2, a, a + 2, a + 3});
    }
    _quads.MarkChanged();
    outDraw.mesh = &_quads;
    outDraw.twoSided = true;
    // The corners are already in world space, so the object's matrix must not be applied again.
    outDraw.model = glm::mat4(1.0f);
    outDraw.surface = ResolveSurface();
    // Forced on because the fade is in the vertex colours, which Material::Resolve does not look
    // at when it decides on blending.
    outDraw.surface.transparent = true;
    return true;
}

} // namespace Engine
