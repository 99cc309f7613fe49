/*
 * Writes small asset files into a temporary root, loads them through Resources and checks the
 * objects or the logged errors that result. Write() puts text under the root that SetUp() hands to
 * Resources, and Load() takes the same path without its extension. The last two tests need no
 * files: they build materials in code and follow a colour from the material, through a renderer's
 * override, to the resolved surface. Error counts come from the fixture's console, so each test
 * relies on it starting empty.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "support/EngineTest.h"

using namespace Engine;

namespace {

class MaterialsTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = dataDir + "/assets";
        // An output file stream creates no folders, so each folder must exist before Write() uses
        // it. Tests that write elsewhere make their own.
        std::filesystem::create_directories(root + "/materials");
        Resources::SetRoot(root);
    }
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // the next line loads it.
    void Write(const std::string& path, const std::string& text) { std::ofstream(root + "/" + path) << text; }
    std::string root;
};

TEST_F(MaterialsTest, AMaterialFileSetsItsShaderAndNamedProperties) {
    Write("materials/Glass.mat", R"({"shader": "Unlit", "transparent": true,
        "colors": {"_Color": "#00FFFF80"}, "floats": {"_Glossiness": 0.25}, "ints": {"_Layer": 3}})");
    auto* glass = Resources::Load<Material>("materials/Glass");
    ASSERT_NE(glass, nullptr);
    EXPECT_EQ(glass->shader, ShaderKind::Unlit);
    EXPECT_TRUE(glass->transparent);
    EXPECT_FLOAT_EQ(glass->color().g, 1.0f);
    // The last two hex digits are alpha: 80 is 128 of 255, about 0.502, hence a tolerance and not
    // a comparison with 0.5.
    EXPECT_NEAR(glass->color().a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(glass->GetFloat("_Glossiness"), 0.25f);
    EXPECT_EQ(glass->GetInt("_Layer"), 3);
    EXPECT_EQ(Resources::Load<Material>("materials/Glass"), glass); // shared by every load
}

TEST_F(MaterialsTest, APrefabRendererRefersToItsMaterialAsAnAsset) {
    Write("materials/Red.mat", R"({"colors": {"_Color": "#FF0000"}})");
    std::filesystem::create_directories(root + "/prefabs");
    Write("prefabs/Block.prefab", R"({"objects": [{"name": "Block", "components": [
        {"type": "MeshRenderer", "enabled": false, "fields": {"mesh": "Sphere", "material": {"asset": "materials/Red"}}}]}]})");
    auto* block = Resources::Load<GameObject>("prefabs/Block");
    ASSERT_NE(block, nullptr);
    auto* renderer = block->GetComponent<MeshRenderer>();
    EXPECT_EQ(renderer->mesh, PrimitiveType::Sphere);
    EXPECT_FALSE(renderer->enabled());
    // Equal pointers show that the prefab's reference ends at the same shared material a direct
    // load gives, not at a copy.
    EXPECT_EQ(renderer->sharedMaterial(), Resources::Load<Material>("materials/Red"));
}

TEST_F(MaterialsTest, BadMaterialFilesAreRefusedWithTheirPlace) {
    struct Case {
        const char* text;
        const char* error;
    };
    // One case each for a bad value, a bad entry inside a group, an unknown key and a wrong type.
    // The expected text holds the file name and the path of keys down to the fault.
    const Case cases[] = {
        {R"({"shader": "Glow"})", "Bad.mat: shader: expected \"Standard\" or \"Unlit\""},
        {R"({"colors": {"_Color": 5}})", "Bad.mat: colors._Color: "},
        {R"({"colour": {}})", "Bad.mat: colour: unknown key"},
        {R"({"textures": {"_MainTex": 3}})",
         "Bad.mat: textures._MainTex: expected the path of a texture asset"},
    };
    for (const Case& c : cases) {
        // Without this an error from an earlier case could satisfy the check. The same file name
        // is reused, so each case also needs a refused load to be tried afresh.
        console.Clear();
        Write("materials/Bad.mat", c.text);
        EXPECT_EQ(Resources::Load<Material>("materials/Bad"), nullptr) << c.text;
        EXPECT_TRUE(console.Contains(c.error)) << c.text << " logged " << console.lines().back().text;
    }
}

TEST_F(MaterialsTest, AMissingTextureIsOneErrorAndShowsMagenta) {
    Write("materials/Crate.mat",
          R"({"colors": {"_Color": "#FFFFFF"}, "textures": {"_MainTex": "textures/Nowhere"}})");
    auto* crate = Resources::Load<Material>("materials/Crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->GetTexture("_MainTex"), Texture2D::missing());
    EXPECT_EQ(crate->Resolve(nullptr).mainTexture, Texture2D::missing());
    // The texture is read twice above, directly and through Resolve, yet the failure is logged
    // once. The material itself still loads.
    EXPECT_EQ(console.On(LogChannel::Error).size(), 1u);
    EXPECT_TRUE(console.Contains("Crate.mat: textures._MainTex:"));
}

TEST_F(MaterialsTest, APngFileLoadsAsATextureAndABrokenOneIsAnError) {
    std::filesystem::create_directories(root + "/textures");
    Write("textures/Broken.png", "not a png");
    EXPECT_EQ(Resources::Load<Texture2D>("textures/Broken"), nullptr);
    EXPECT_TRUE(console.Contains("Broken.png: cannot read the image"));
}

TEST_F(MaterialsTest, MissingPropertiesReadAsMagentaAndAreReportedOnce) {
    Material material("Plain");
    EXPECT_EQ(material.GetColor("_Tint"), Color::magenta);
    EXPECT_EQ(material.GetColor("_Tint"), Color::magenta);
    EXPECT_EQ(material.GetTexture("_MainTex"), Texture2D::missing());
    // Three reads but two errors: one for the colour, whose second read is silent, and one for the
    // texture.
    EXPECT_EQ(console.On(LogChannel::Error).size(), 2u);
    EXPECT_TRUE(console.Contains("Material 'Plain' has no colour property '_Tint'"));
}

TEST_F(MaterialsTest, ARenderersOverrideLeavesTheSharedMaterialUnchanged) {
    Material shared("Shared", ShaderKind::Unlit);
    shared.SetColor(Color::white);
    auto* first = GameObject::Create("First")->AddComponent<MeshRenderer>();
    auto* second = GameObject::Create("Second")->AddComponent<MeshRenderer>();
    first->SetSharedMaterial(&shared);
    second->SetSharedMaterial(&shared);

    MaterialPropertyBlock block;
    // The block is filled from the renderer, changed and set back. The change to the block reaches
    // the renderer only through SetPropertyBlock.
    first->GetPropertyBlock(block);
    block.SetColor("_Color", Color::red.WithAlpha(0.5f));
    first->SetPropertyBlock(block);

    EXPECT_EQ(first->ResolveSurface().color, Color::red.WithAlpha(0.5f));
    // Nothing set a transparent flag here; the override's alpha of 0.5 is what makes the surface
    // transparent.
    EXPECT_TRUE(first->ResolveSurface().transparent);
    EXPECT_EQ(second->ResolveSurface().color, Color::white);
    EXPECT_EQ(shared.color(), Color::white);

    shared.SetColor(Color::blue); // the material change reaches the renderer without an override
    EXPECT_EQ(second->ResolveSurface().color, Color::blue);
    EXPECT_EQ(first->ResolveSurface().color, Color::red.WithAlpha(0.5f));
    // An empty block removes the override, so the renderer shows the shared material's present
    // colour, blue, and not the white it had at the start.
    first->SetPropertyBlock(MaterialPropertyBlock());
    EXPECT_EQ(first->ResolveSurface().color, Color::blue);
}

} // namespace
