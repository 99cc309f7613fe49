/*
 * Checks that a prefab placed beside an already copied canvas has its references into the canvas
 * template redirected to the live copy. Two templates are written and loaded, the canvas is
 * copied, its template-to-copy pairs go into a map, and the second prefab is instantiated with
 * that map. Running the tutorial then switches objects on and off, which shows which objects its
 * references reach.
 */
#include "ScreenTest.h"
#include "player/tutorials/TutorialBehaviour.h"
#include "screens/presentation/TemplateCopies.h"

namespace ScreenTests {
namespace {

TEST_F(ScreenTest, APrefabPlacedBesideACopiedCanvasActsOnTheCopyAndOnItsOwnCopyNeverOnTheTemplates) {
    UseWrittenAssets();
    Write("Canvas.prefab",
          R"({"objects": [{"name": "Canvas", "children": [{"name": "Row"}, {"name": "Other"}]}]})");
    Write("Tutorial.prefab", R"({"objects": [{"name": "Tutorial",
        "components": [{"type": "TutorialBehaviour", "fields": {
            "_disableDuringTutorial": [{"asset": "Canvas", "path": "Other"}], "_tutorialHand": "Hand"}}],
        "children": [{"name": "Hand", "active": false}]}]})");
    auto* canvasTemplate = Engine::Resources::Load<Engine::GameObject>("Canvas");
    auto* tutorialTemplate = Engine::Resources::Load<Engine::GameObject>("Tutorial");
    ASSERT_NE(canvasTemplate, nullptr);
    ASSERT_NE(tutorialTemplate, nullptr);
    Engine::GameObject* canvas = Engine::Instantiate(canvasTemplate);
    // Waking may add children of the same kind ahead of the copied ones.
    Engine::GameObject* added = Engine::GameObject::Create("Added");
    added->transform()->SetParent(canvas->transform(), false);
    // In the template Row is child 0 and Other child 1; with Added in front they are 1 and 2 in
    // the copy. Pairing by bare index would match the template's Other with the copied Row, which
    // the Row check below would catch.
    added->transform()->SetSiblingIndex(0);

    Engine::Reflection::CopyMap copies;
    // The pairs have to be in the map before the tutorial is instantiated, because the map is what
    // leads its reference to Other into this canvas.
    Game::Scripts::AddCopyPairs(*canvasTemplate, *canvas, copies);
    Engine::GameObject* tutorial = Game::Scripts::InstantiateBeside(*tutorialTemplate, copies);
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->transform()->parent(), nullptr);
    auto* behaviour = tutorial->GetComponent<Game::Scripts::TutorialBehaviour>();
    ASSERT_NE(behaviour, nullptr);
    behaviour->InitiateTutorial();

    EXPECT_FALSE(canvas->transform()->Find("Other")->gameObject()->activeSelf());
    EXPECT_TRUE(canvas->transform()->Find("Row")->gameObject()->activeSelf());
    EXPECT_TRUE(added->activeSelf());
    // Loaded templates are shared, so a change here would show up in later copies.
    EXPECT_TRUE(canvasTemplate->transform()->Find("Other")->gameObject()->activeSelf());
    EXPECT_TRUE(tutorial->transform()->Find("Hand")->gameObject()->activeSelf());
    EXPECT_FALSE(tutorialTemplate->transform()->Find("Hand")->gameObject()->activeSelf());
}

} // namespace
} // namespace ScreenTests
