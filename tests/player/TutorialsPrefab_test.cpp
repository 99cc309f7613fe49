/*
 * This loads the real Tutorials prefab from the asset folder and checks what the tutorial code
 * relies on: both controllers are present, the looks start hidden and the hint takes no touches.
 */
#include "PlayerTest.h"
#include "platform/assets/Instantiate.h"
#include "platform/ui/Graphic.h"
#include "player/tutorials/ShootingTutorialController.h"
#include "player/tutorials/TutorialBehaviour.h"

namespace PlayerTests {
namespace {

TEST_F(PlayerTest, TheTutorialsPrefabLoadsWithItsLooksHiddenAndTheHintLettingTouchesThrough) {
    // The root is pointed at the project's own assets, so the test fails when the prefab itself is
    // changed in a way that breaks these rules.
    Engine::Resources::SetRoot(TOV_ASSETS_DIR);
    Engine::GameObject* tutorials =
        Engine::Instantiate(Engine::Resources::Load<Engine::GameObject>("prefabs/Tutorials"));
    ASSERT_NE(tutorials, nullptr);
    EXPECT_NE(tutorials->GetComponent<Game::Scripts::ShootingTutorialController>(), nullptr);
    EXPECT_NE(tutorials->GetComponent<Game::Scripts::TutorialBehaviour>(), nullptr);
    for (const char* hidden : {"Hint", "Blacken", "Hand"})
        EXPECT_FALSE(tutorials->transform()->Find(hidden)->gameObject()->activeSelf()) << hidden;
    // The drag that ends the halt lands on the input surface below the hint.
    std::vector<Engine::Graphic*> graphics;
    // The last argument includes inactive objects. The hint was just found to be inactive, so
    // without it the search could miss its graphics.
    tutorials->transform()->Find("Hint")->gameObject()->GetComponentsInChildren<Engine::Graphic>(graphics,
                                                                                                 true);
    // An empty list would let the loop below pass without having checked anything.
    ASSERT_FALSE(graphics.empty());
    for (Engine::Graphic* graphic : graphics)
        EXPECT_FALSE(graphic->raycastTarget()) << graphic->gameObject()->name();
}

} // namespace
} // namespace PlayerTests
