/*
 * Checks the HUD on the real game canvas: the level numbers, and the text that floats up for each
 * crystal payment. Payments are raised on SessionController's static event, and the tests then
 * read the active flag, text and scale of the floating object as time passes.
 */
#include <string>

#include "ScreenTest.h"
#include "core/data/PlayerData.h"
#include "level/SessionController.h"
#include "navigation/ContentTypes.h"
#include "navigation/Nav.h"
#include "navigation/PanelManager.h"
#include "platform/ui/Text.h"

using namespace Game::Scripts;
using Tovane::Navigation::Nav;

namespace {

// This object is what gets switched on and off; the amount and the scaling are on its Label child.
constexpr const char* kText = "Panels/GameHudPanel/GainedCrystal";

/// The game's canvas with the HUD open.
class HudTest : public ScreenTests::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenGameCanvas(Tovane::Navigation::ContentTypes::GameHudPanel));
    }
    // A path that does not exist ends in a null dereference here, so pass just paths the canvas is
    // known to hold.
    Engine::GameObject* Find(const std::string& path) const {
        return canvas->transform()->Find(path)->gameObject();
    }
    std::string FloatingText() const {
        return Find(std::string(kText) + "/Label")->GetComponent<Engine::Text>()->text();
    }
};

TEST_F(HudTest, TheLevelBarShowsThisLevelAndTheNext) {
    EXPECT_EQ(Find("Panels/GameHudPanel/LevelProgress/Low/Number")->GetComponent<Engine::Text>()->text(),
              std::to_string(PlayerData::Instance().PlayerLevel()));
    EXPECT_EQ(Find("Panels/GameHudPanel/LevelProgress/High/Number")->GetComponent<Engine::Text>()->text(),
              std::to_string(PlayerData::Instance().PlayerLevel() + 1));
}

TEST_F(HudTest, APaymentFloatsItsAmountAndASecondOneRestartsItWithTheNewAmount) {
    EXPECT_FALSE(Find(kText)->activeSelf());
    SessionController::CrystalGained.Raise(11);
    EXPECT_TRUE(Find(kText)->activeSelf());
    EXPECT_EQ(FloatingText(), "+11");

    // The first float is stopped 0.5 s into its 0.8 s. Without a restart it would end 0.3 s after
    // the second payment, so the check 0.6 s after that payment tells the two apart; 0.9 s after
    // it, the text must be gone.
    RunFor(0.5f);
    SessionController::CrystalGained.Raise(7);
    EXPECT_EQ(FloatingText(), "+7");
    // Read before another frame runs, so the restart itself has to put the scale back.
    EXPECT_FLOAT_EQ(Find(std::string(kText) + "/Label")->transform()->localScale().x, 1.0f) << "restarted";
    RunFor(0.6f);
    EXPECT_TRUE(Find(kText)->activeSelf()) << "0.8 s from the second payment";
    RunFor(0.3f);
    EXPECT_FALSE(Find(kText)->activeSelf());

    // Closed in the middle of the animation, it floats again cleanly at the next opening.
    SessionController::CrystalGained.Raise(3);
    Nav::Panel()->Close();
    StepFrames(2);
    SessionController::CrystalGained.Raise(4);
    EXPECT_EQ(FloatingText(), "+3") << "the closed HUD does not listen";
    Nav::Panel()->Open(Tovane::Navigation::ContentTypes::GameHudPanel,
                       Tovane::Navigation::PanelTransitionType::None);
    StepFrames(1);
    EXPECT_FALSE(Find(kText)->activeSelf());
    SessionController::CrystalGained.Raise(5);
    // Longer than the 0.8 s float, so the interrupted animation must not keep the new one from
    // ending.
    RunFor(0.9f);
    EXPECT_FALSE(Find(kText)->activeSelf());
}

} // namespace
