#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/math/Color.h"

namespace Engine {

class Mesh;
class Texture;

/// How a drawn surface looks, resolved from its material and the renderer's overrides.
struct SurfaceValues {
    Color color = Color::white;
    const Texture* mainTexture = nullptr;
    bool lit = true;
    bool transparent = false;
};

/// One mesh to draw with the current view.
struct MeshDraw {
    const Mesh* mesh = nullptr;
    glm::mat4 model{1.0f};
    SurfaceValues surface;
    /// Draw the back of the triangles too (bands and sprites made to face the camera).
    bool twoSided = false;
};

/// Where fog takes its colour from: RenderSettings, the global colour or the global gradient.
enum class FogSource { Settings, GlobalColor, GlobalGradient };

/// Everything a camera's draws share: matrices (camera space looks along +z), light and fog.
struct ViewState {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 cameraPosition{0.0f};
    /// Direction the light travels, world space, unit length.
    glm::vec3 lightDirection{0.0f, -1.0f, 0.0f};
    Color lightColor = Color::white;
    Color ambient = Color::gray;
    /// 0 off, 1 linear, 2 exponential, 3 exponential squared (as FogMode).
    int fogMode = 0;
    FogSource fogSource = FogSource::Settings;
    Color fogColor = Color::gray;
    const Texture* fogGradient = nullptr;
    float fogStart = 0.0f;
    float fogEnd = 300.0f;
    float fogDensity = 0.01f;
};

/// A corner of a UI triangle, in target pixels (origin bottom-left).
struct UIVertex {
    glm::vec2 position{0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};
};

/// Consecutive UI triangles that share a texture.
struct UIBatch {
    const Texture* texture = nullptr;
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};

/// The UI triangles of a frame, in drawing order. Cleared, not freed, between frames.
struct UIDrawList {
    std::vector<UIVertex> vertices;
    std::vector<UIBatch> batches;

    void Clear() {
        vertices.clear();
        batches.clear();
    }
    /// Adds a quad (corners counter-clockwise from bottom-left) drawn with this texture.
    void AddQuad(const Texture* texture, const UIVertex (&corners)[4]);
    /// Adds one triangle drawn with this texture.
    void AddTriangle(const Texture* texture, const UIVertex& a, const UIVertex& b, const UIVertex& c);

private:
    void Reserve(const Texture* texture, std::uint32_t count);
};

} // namespace Engine
