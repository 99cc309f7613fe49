/*
 * Checks that the three text components hold their own text, size and colour, whether set from
 * code or read from a prefab file. The file tests write JSON to disk, load it through Resources
 * and compare the loaded prefab with an instantiated copy. A field of the wrong type has to make
 * the whole load fail with a message naming the field.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/assets/Instantiate.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/reflection/TypeRegistry.h"
#include "platform/ui/StyledText.h"
#include "platform/ui/Text.h"
#include "platform/ui/WorldText.h"
#include "support/EngineTest.h"

using namespace Engine;

namespace {

class TextComponentsTest : public TestSupport::EngineTest {
protected:
    /// Writes a prefab under a fresh assets root and loads it.
    GameObject* LoadPrefab(const std::string& text) {
        std::string root = dataDir + "/assets";
        std::filesystem::create_directories(root + "/prefabs");
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the file is loaded. The file name is fixed, so a second call in one test
        // overwrites the first prefab.
        std::ofstream(root + "/prefabs/Labels.prefab") << text;
        Resources::SetRoot(root);
        return Resources::Load<GameObject>("prefabs/Labels");
    }
};

TEST_F(TextComponentsTest, EachKindKeepsItsTextSizeAndColour) {
    // All three kinds sit on one object, and each setter is called on a different one, so a value
    // shared between components would show up in the checks below.
    auto* go = GameObject::Create("labels");
    auto* plain = go->AddComponent<Text>();
    auto* styled = go->AddComponent<StyledText>();
    auto* world = go->AddComponent<WorldText>();
    EXPECT_EQ(plain->text(), "");
    plain->SetText("12,345");
    styled->SetFontSize(48);
    world->SetColor(Color::red);
    EXPECT_EQ(plain->text(), "12,345");
    EXPECT_EQ(styled->fontSize(), 48);
    EXPECT_EQ(world->color(), Color::red);
    EXPECT_EQ(styled->text(), "");
    EXPECT_EQ(go->GetComponent<StyledTextBase>(), styled); // the styled base finds either styled kind
}

TEST_F(TextComponentsTest, FilesSetTheFieldsAndCopiesKeepThem) {
    // These are the names a prefab file gives as "type". A type also needs its add function, or it
    // could be found by name but not put on an object.
    for (const char* name : {"Text", "StyledText", "WorldText"}) {
        const Reflection::ComponentType* type = Reflection::TypeRegistry::Find(name);
        ASSERT_NE(type, nullptr) << name;
        EXPECT_NE(type->add, nullptr) << name;
    }
    // Each component leaves some fields out, so the defaults are tested as well: Text gives no
    // colour and has to come out white. "enabled" stands beside "fields", not inside it, as it
    // belongs to the component in general.
    GameObject* prefab = LoadPrefab(R"({"objects": [{"name": "Labels", "components": [
        {"type": "Text", "fields": {"text": "COLLECT", "fontSize": 20}},
        {"type": "StyledText", "fields": {"text": "x2", "color": "#FF0000"}},
        {"type": "WorldText", "enabled": false, "fields": {"text": "12"}}]}]})");
    ASSERT_NE(prefab, nullptr);

    GameObject* copy = Instantiate(prefab);
    // The prefab is checked along with its copy, so a failure shows whether loading or copying
    // lost the value.
    for (GameObject* labels : {prefab, copy}) {
        EXPECT_EQ(labels->GetComponent<Text>()->text(), "COLLECT");
        EXPECT_EQ(labels->GetComponent<Text>()->fontSize(), 20);
        EXPECT_EQ(labels->GetComponent<Text>()->color(), Color::white);
        EXPECT_EQ(labels->GetComponent<StyledText>()->color(), Color::red);
        EXPECT_EQ(labels->GetComponent<WorldText>()->text(), "12");
        EXPECT_FALSE(labels->GetComponent<WorldText>()->enabled());
    }
}

TEST_F(TextComponentsTest, AFileWithAWrongFieldTypeIsRefused) {
    // The number 5 is not converted to the string "5". One bad field gives a null prefab, not an
    // object with that field skipped.
    EXPECT_EQ(LoadPrefab(R"({"objects": [{"name": "Labels", "components": [
        {"type": "Text", "fields": {"text": 5}}]}]})"),
              nullptr);
    EXPECT_TRUE(console.Contains("fields.text: expected a string")) << console.lines().back().text;
}

} // namespace
