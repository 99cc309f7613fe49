/*
 * Renders small scenes with real OpenGL and checks single pixels for shapes, lines, particles,
 * light, fog, blur, screenshots and error reports. Most tests build a 64 by 64 camera target,
 * place objects on the z axis, render, and read the centre and a pixel near the edge. Expected
 * colours are pure ones, so a wrong path gives a clearly different value. Objects created with new
 * in a test are destroyed by that test, while those from the fixture's helpers are destroyed by
 * the fixture.
 */
#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>
#include <stb_image.h>

#include "DrawingTest.h"
#include "platform/core/GameObject.h"
#include "platform/render/BlurEffect.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"
#include "platform/render/gl/GlProgram.h"

using namespace Engine;

namespace RenderTests {
namespace {

MeshRenderer* AddShape(PrimitiveType type, glm::vec3 position, Material* material,
                       glm::vec3 scale = glm::vec3(1)) {
    auto* object = GameObject::Create("Shape");
    object->transform()->SetPosition(position);
    object->transform()->SetLocalScale(scale);
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->mesh = type;
    renderer->SetSharedMaterial(material);
    return renderer;
}

// Leaves alpha out. The default tolerance is about five steps of an 8-bit channel.
bool Near(Color a, Color b, float tolerance = 0.02f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

TEST_F(DrawingTest, ARedCubeInFrontOfTheCameraIsRedAtTheCentre) {
    Camera* camera = MakeCamera();
    AddShape(PrimitiveType::Cube, {0, 0, 3}, MakeMaterial(Color::red));
    Render(*camera);
    EXPECT_EQ(PixelAt(32, 32), Color::red);
    EXPECT_EQ(PixelAt(1, 1), Color::black); // the cube covers only the middle
}

TEST_F(DrawingTest, EveryClosedShapeShowsItsOutsideFromEverySide) {
    Camera* camera = MakeCamera();
    // Lit from the camera: the outside facing it is bright; an inside seen through a culled front
    // would get the ambient light only.
    auto* light = GameObject::Create("Light")->AddComponent<Light>();
    // Without ambient light, a surface facing away from the light has nothing to brighten it, so
    // the 0.9 limit separates outside from inside clearly.
    RenderSettings::ambientLight = Color::black;
    Material* material = MakeMaterial(Color::white, true);
    const glm::vec3 sides[] = {{0, 0, -1}, {0, 0, 1}, {-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}};
    // The scale of -1 on z mirrors the shape and so reverses the winding of its triangles. Culling
    // has to allow for that, or the mirrored shape would show its inside.
    for (PrimitiveType type :
         {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Cylinder, PrimitiveType::Capsule})
        for (glm::vec3 scale : {glm::vec3(1), glm::vec3(1, 1, -1)}) {
            MeshRenderer* shape = AddShape(type, {0, 0, 0}, material, scale);
            for (glm::vec3 side : sides) {
                // The up vector must not be parallel to the view direction, so the views from
                // above and below use z instead of y.
                const glm::vec3 up = side.y != 0 ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
                camera->transform()->SetPosition(side * 4.0f);
                camera->transform()->LookAt({0, 0, 0}, up);
                // The light takes the camera's rotation and so shines the way the camera looks,
                // onto whichever side is in view.
                light->transform()->SetRotation(camera->transform()->rotation());
                Render(*camera);
                EXPECT_GT(PixelAt(32, 32).r, 0.9f)
                    << static_cast<int>(type) << " scaled z " << scale.z << " seen from " << side.x << ","
                    << side.y << "," << side.z;
            }
            // Removed at once, since the next shape is placed at the same spot and would overlap
            // it.
            Object::DestroyImmediate(shape->gameObject());
        }
}

TEST_F(DrawingTest, ALineAndAParticleBurstDrawWhereTheyAre) {
    Camera* camera = MakeCamera();
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    // The line crosses the whole view at the camera's height, 5 units away, so pixel (5, 32) near
    // the left edge is on it and (32, 5) is well below it.
    line->positions = {{-5, 0, 5}, {5, 0, 5}};
    line->startWidth = line->endWidth = 0.5f;
    line->SetSharedMaterial(MakeMaterial(Color::red));
    Render(*camera);
    EXPECT_EQ(PixelAt(5, 32), Color::red);
    EXPECT_EQ(PixelAt(32, 5), Color::black);

    // The line passes through the centre too, where it could be mistaken for the burst.
    line->SetEnabled(false);
    auto* sparks = GameObject::Create("Sparks");
    sparks->transform()->SetPosition({0, 0, 5});
    auto* burst = sparks->AddComponent<ParticleBurst>();
    burst->SetSharedMaterial(MakeMaterial(Color::yellow));
    burst->size = 1.0f;
    // At speed 0 the particles stay at the centre, and an end colour equal to the material's keeps
    // them yellow as they age.
    burst->speed = 0.0f;
    burst->endColor = Color::yellow;
    burst->Play();
    Render(*camera);
    EXPECT_TRUE(Near(PixelAt(32, 32), Color::yellow));
    StepFrames(60); // past its lifetime
    Render(*camera);
    EXPECT_EQ(PixelAt(32, 32), Color::black);
    EXPECT_FALSE(burst->isPlaying());
}

TEST_F(DrawingTest, ALitFaceTurnedToTheLightIsBrighterThanOneTurnedAway) {
    Camera* camera = MakeCamera();
    auto* light = GameObject::Create("Light")->AddComponent<Light>();
    light->transform()->SetEulerAngles({0, 180, 0}); // shines along -z: onto the back of a quad facing -z
    AddShape(PrimitiveType::Quad, {0, 0, 3}, MakeMaterial(Color::white, true), glm::vec3(4));
    Render(*camera);
    // The reading with the light behind the quad is the baseline. The test asks for a gain of 0.3
    // over it, so it doesn't depend on the exact ambient level.
    const float away = PixelAt(32, 32).r;
    light->transform()->SetEulerAngles({0, 0, 0});
    Render(*camera);
    EXPECT_GT(PixelAt(32, 32).r, away + 0.3f);
}

class FogTest : public DrawingTest {
protected:
    /// A far white wall under thick linear fog, and a near red cube.
    void SetUp() override {
        DrawingTest::SetUp();
        // A skip in the base SetUp doesn't stop this one; without the check the scene would be
        // built with no window open.
        if (IsSkipped()) return;
        camera = MakeCamera();
        // At 200 the wall is past the fog end of 100 and takes the full fog colour. The cube's
        // front face, at 3 - 0.25 = 2.75, is nearer than the start of 10 and takes none.
        AddShape(PrimitiveType::Quad, {0, 0, 200}, MakeMaterial(Color::white), glm::vec3(1000));
        AddShape(PrimitiveType::Cube, {0, 0, 3}, MakeMaterial(Color::red), glm::vec3(0.5f));
        RenderSettings::fog = true;
        RenderSettings::fogMode = FogMode::Linear;
        RenderSettings::fogStartDistance = 10;
        RenderSettings::fogEndDistance = 100;
        RenderSettings::fogColor = Color::green;
    }
    Camera* camera = nullptr;
};

TEST_F(FogTest, FogColourDominatesFarAwayAndLeavesNearSurfacesAlone) {
    Render(*camera);
    EXPECT_TRUE(Near(PixelAt(2, 2), Color::green)) << PixelAt(2, 2).r << " " << PixelAt(2, 2).g;
    EXPECT_TRUE(Near(PixelAt(32, 32), Color::red));

    RenderSettings::fogMode = FogMode::Exponential;
    RenderSettings::fogDensity = 0.05f; // exp(-10) at 200 m
    // Just the wall is checked this time: exponential fog has no start distance, so the cube would
    // already lose about 13 percent of its colour, 1 - exp(-0.05 * 2.75).
    Render(*camera);
    EXPECT_TRUE(Near(PixelAt(2, 2), Color::green));
}

TEST_F(FogTest, TheGlobalKeywordsSwitchTheFogToTheGlobalColourOrGradient) {
    // Both ends are blue, so the result is the same wherever the fog samples the gradient.
    // RenderSettings::fogColor is still green, so blue or yellow shows that the global values
    // replaced it.
    Texture2D* gradient = Texture2D::VerticalGradient(Color::blue, Color::blue, 4);
    Shader::SetGlobalTexture("_GlobalFogTex", gradient);
    Shader::SetGlobalColor("_GlobalFogCol", Color::yellow);

    Shader::EnableKeyword("tovane_fog_globalgradient");
    Render(*camera);
    EXPECT_TRUE(Near(PixelAt(2, 2), Color::blue));

    // Switched off before the colour keyword goes on, so that one global source is active at a
    // time.
    Shader::DisableKeyword("tovane_fog_globalgradient");
    Shader::EnableKeyword("tovane_fog_globalcolor");
    Render(*camera);
    EXPECT_TRUE(Near(PixelAt(2, 2), Color::yellow));
    Object::DestroyImmediate(gradient);
}

TEST_F(DrawingTest, ABlurredCheckerboardHasMuchLessContrast) {
    auto* checker = new Texture2D(64, 64);
    // Squares of 2 by 2 texels: x / 2 + y / 2 is even for (0, 0) and (1, 1), which are black, and
    // odd for (2, 0), which is white.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            checker->SetPixel(x, y, ((x / 2 + y / 2) % 2) ? Color::white : Color::black);
    // Point filtering keeps the squares' edges hard, so any loss of contrast comes from the blur.
    checker->filterMode = FilterMode::Point;
    Material* material = MakeMaterial(Color::white);
    material->SetTexture("_MainTex", checker);
    Camera* camera = MakeCamera();
    camera->orthographic = true;
    // The size is half the view height, so the view is 1 unit tall and the quad fills it, with one
    // texel to each pixel of the 64 by 64 target.
    camera->orthographicSize = 0.5f;
    AddShape(PrimitiveType::Quad, {0, 0, 1}, material);

    // Spread between the darkest and brightest red in the middle 32 by 32 pixels. The outer 16 are
    // left out so that the blur's handling of the borders has no say.
    auto contrast = [this] {
        float low = 1, high = 0;
        for (int y = 16; y < 48; ++y)
            for (int x = 16; x < 48; ++x) {
                low = std::min(low, PixelAt(x, y).r);
                high = std::max(high, PixelAt(x, y).r);
            }
        return high - low;
    };
    Render(*camera);
    // Shows that the pattern is sharp before the blur; otherwise a blank picture would pass the
    // check below.
    EXPECT_GT(contrast(), 0.9f);
    camera->gameObject()->AddComponent<BlurEffect>();
    Render(*camera);
    EXPECT_LT(contrast(), 0.2f);
    Object::DestroyImmediate(checker);
}

TEST_F(DrawingTest, AScreenshotFileDecodesToTheWindowSize) {
    // This camera has no target texture, unlike those from MakeCamera, so it draws to the window,
    // which the fixture opens at 160 by 120.
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->backgroundColor = Color::blue;
    const std::string file = dataDir + "/shot.png";
    ScreenCapture::CaptureScreenshot(file);
    // The capture is only requested above; the file is expected after a frame has run.
    StepFrames(1);
    int w = 0, h = 0, channels = 0;
    // The last argument asks for four channels whatever the file holds, so data[3] is there to
    // read. On failure the result is null, and the assert stops before it is used.
    stbi_uc* data = stbi_load(file.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(data, nullptr) << stbi_failure_reason();
    EXPECT_EQ(w, 160);
    EXPECT_EQ(h, 120);
    EXPECT_EQ(data[0], 0);
    EXPECT_EQ(data[2], 255);
    EXPECT_EQ(data[3], 255);
    stbi_image_free(data);
}

TEST_F(DrawingTest, AMissingMaterialColourDrawsMagentaWithOneError) {
    Camera* camera = MakeCamera();
    // Made directly because MakeMaterial would set the colour that has to be missing here.
    auto* material = new Material("Bare", ShaderKind::Unlit);
    AddShape(PrimitiveType::Cube, {0, 0, 3}, material);
    Render(*camera);
    // The second render meets the same missing colour, but the error count must stay at one: the
    // report is not repeated each frame.
    Render(*camera);
    EXPECT_EQ(PixelAt(32, 32), Color::magenta);
    const auto errors = console.On(LogChannel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Material 'Bare' has no colour property '_Color'"), std::string::npos);
    Object::DestroyImmediate(material);
}

TEST_F(DrawingTest, AShaderThatDoesNotCompileReportsItsLog) {
    // The vertex stage is valid, so the failure is in the fragment stage and the result is program
    // 0. The unknown identifier must then appear in the console, which shows that the compiler's
    // own log is passed on.
    EXPECT_EQ(Gl::BuildProgram("Broken", "#version 330 core\nvoid main() { gl_Position = vec4(1.0); }",
                               "#version 330 core\nout vec4 c;\nvoid main() { c = undefinedThing; }"),
              0u);
    EXPECT_TRUE(console.Contains("Shader 'Broken': the fragment stage does not compile:"));
    EXPECT_TRUE(console.Contains("undefinedThing"));
}

} // namespace
} // namespace RenderTests
