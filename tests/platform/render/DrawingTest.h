#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/RenderTexture.h"
#include "support/EngineTest.h"

namespace Engine {
class Camera;
class Material;
} // namespace Engine

namespace RenderTests {

/// An engine drawing with OpenGL in a small offscreen window; tests are skipped when no GL
/// context can be made here.
class DrawingTest : public TestSupport::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    /// A camera at the origin looking along +z into a render texture of this size.
    Engine::Camera* MakeCamera(int width = 64, int height = 64);
    /// A solid-coloured unlit or lit material, owned by the test.
    Engine::Material* MakeMaterial(Engine::Color color, bool lit = false);
    /// Renders the camera now and reads its texture back.
    void Render(Engine::Camera& camera);
    /// The colour read back at a pixel (origin bottom-left).
    Engine::Color PixelAt(int x, int y) const;

    std::vector<std::uint8_t> pixels;
    int width = 0;
    int height = 0;

private:
    std::vector<Engine::Object*> _owned;
    Engine::RenderTexture* _target = nullptr;
};

} // namespace RenderTests
