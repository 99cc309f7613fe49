/*
 * Opens a small OpenGL window for each test, renders a camera into a texture and copies the pixels
 * back to memory for checking. The order is MakeCamera, then Render, then PixelAt, which reads
 * what the latest Render stored.
 */
#include "DrawingTest.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"

namespace RenderTests {

using namespace Engine;

void DrawingTest::SetUp() {
    EngineTest::SetUp();
    GraphicsOptions options;
    options.width = 160;
    options.height = 120;
    // The skip returns from this function only. A derived SetUp carries on afterwards and must
    // check IsSkipped before it draws.
    if (!Graphics::Get()->OpenWindow(options)) GTEST_SKIP() << "no OpenGL 3.3 context can be made here";
}

void DrawingTest::TearDown() {
    EngineTest::TearDown();
    // Textures and materials made by the helpers are destroyed after the engine fixture has been
    // torn down.
    for (Object* object : _owned)
        Object::DestroyImmediate(object);
}

Camera* DrawingTest::MakeCamera(int targetWidth, int targetHeight) {
    _target = new RenderTexture(targetWidth, targetHeight);
    _owned.push_back(_target);
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->targetTexture = _target;
    camera->backgroundColor = Color::black;
    return camera;
}

Material* DrawingTest::MakeMaterial(Color color, bool lit) {
    auto* material = new Material("Test", lit ? ShaderKind::Standard : ShaderKind::Unlit);
    material->SetColor(color);
    _owned.push_back(material);
    return material;
}

void DrawingTest::Render(Camera& camera) {
    Graphics::Get()->backend().BeginFrame(160, 120);
    camera.Render();
    ASSERT_TRUE(Graphics::Get()->backend().ReadPixels(camera.targetTexture.get(), pixels, width, height));
}

Color DrawingTest::PixelAt(int x, int y) const {
    // Four bytes per pixel, rows stored one after another: at width 64, pixel (32, 32) starts at
    // byte (32 * 64 + 32) * 4 = 8320. The position is not range-checked.
    const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                     static_cast<std::size_t>(x)) *
                                    4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

} // namespace RenderTests
