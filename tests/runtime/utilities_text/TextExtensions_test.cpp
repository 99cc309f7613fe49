/*
 * Checks that a mode picks exactly one of three text components for writing and reading. The
 * fixture puts one component of each kind on an object, each with its own letter, so that a write
 * to the wrong one is visible. A mode without a matching element must leave the texts alone and
 * read as no value.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "runtime/utilities/Extensions.h"
#include "support/EngineTest.h"

using namespace TovGenerics::Utilities;
using namespace TovGenerics::Utilities::Extensions;

namespace {

class TextExtensionsTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        MakeView();
    }

    /// A fresh object with one text of each kind, reading "p", "s" and "w".
    void MakeView() {
        auto* go = Engine::GameObject::Create("view");
        plain = go->AddComponent<Engine::Text>();
        styled = go->AddComponent<Engine::StyledText>();
        world = go->AddComponent<Engine::WorldText>();
        plain->SetText("p");
        styled->SetText("s");
        world->SetText("w");
    }

    // These point at the components of the latest view. MakeView overwrites them and does not
    // destroy the earlier object.
    Engine::Text* plain = nullptr;
    Engine::StyledText* styled = nullptr;
    Engine::WorldText* world = nullptr;
};

TEST_F(TextExtensionsTest, TheModeSelectsTheOneElementWrittenAndRead) {
    struct Case {
        TextElementMode mode;
        std::string plain, styled, world;
    };
    // In each case one column reads x2 and the other two keep their starting letters.
    for (const Case& c : {Case{TextElementMode::EngineUiText, "x2", "s", "w"},
                          Case{TextElementMode::PackageUiText, "p", "x2", "w"},
                          Case{TextElementMode::PackageSceneText, "p", "s", "x2"}}) {
        // Without fresh texts the x2 written by the previous case would still be there.
        MakeView();
        SetText(c.mode, "x2", plain, styled, world);
        EXPECT_EQ(plain->text(), c.plain);
        EXPECT_EQ(styled->text(), c.styled);
        EXPECT_EQ(world->text(), c.world);
        EXPECT_EQ(GetText(c.mode, plain, styled, world), std::optional<std::string>("x2"));
    }
}

TEST_F(TextExtensionsTest, AnUnknownModeOrAMissingElementWritesNothingAndReadsNone) {
    // A cast can give the enum a value that none of its names has. Such a mode must select nothing
    // rather than fall back to one of the elements.
    auto unknown = static_cast<TextElementMode>(3);
    SetText(unknown, "x2", plain, styled, world);
    // Joined in this order, the texts read psw only if all three are unchanged.
    EXPECT_EQ(plain->text() + styled->text() + world->text(), "psw");
    EXPECT_EQ(GetText(unknown, plain, styled, world), std::nullopt);

    // The null stands in the place that the mode selects, so the write must neither crash nor go
    // to a neighbour.
    SetText(TextElementMode::PackageUiText, "x2", plain, nullptr, world);
    EXPECT_EQ(plain->text() + world->text(), "pw");
    EXPECT_EQ(GetText(TextElementMode::PackageUiText, plain, nullptr, world), std::nullopt);
}

} // namespace
