#include <string>

#include "PlayerTest.h"
#include "core/upgrades/UpgradeData.h"
#include "level/GameSetUpSteps.h"
#include "platform/reflection/Reflect.h"
#include "platform/ui/RectTransform.h"
#include "player/tutorials/TutorialBehaviour.h"

namespace PlayerTests {

/// Buys the next fire-power level as the shop does: the coins go first, then the level goes up.
class ShopStandIn : public Engine::Behaviour {
public:
    int playClicks = 0;
    // The price is taken at the level before the purchase; raising the level first would charge
    // for the next one. There is no check that the coins suffice, so a test has to supply enough
    // itself.
    void BuyFirePower() {
        Game::Scripts::PlayerData& data = Game::Scripts::PlayerData::Instance();
        data.SetPlayerCoin(data.PlayerCoin() - Game::Scripts::UpgradeData::PriceAt(data.FirePower(), 15));
        data.SetFirePower(data.FirePower() + 1);
    }
    void Play() { ++playClicks; }
    // The component has nothing to be filled from a scene file, so the field visitor is left
    // empty.
    template <class V> void Fields(V&) {}
};

} // namespace PlayerTests

// Registering the type and its two methods by name lets the scene file create a ShopStandIn and
// lets the buttons' onClick entries call Play and BuyFirePower on it.
TOV_COMPONENT(PlayerTests::ShopStandIn);
TOV_METHOD(PlayerTests::ShopStandIn, BuyFirePower);
TOV_METHOD(PlayerTests::ShopStandIn, Play);

namespace PlayerTests {
namespace {

using Game::Scripts::UpgradeData;

/// A menu with a full-screen play button and an upgrade tile whose price button buys fire power, and
/// over it the tutorial's canvas with the dimming layer, the hand and the root the button is lifted to.
class UpgradeTutorialTest : public PlayerTest {
protected:
    // Only the files are written here. Loading is left to Load, because coins and level differ
    // from test to test and must be set before the scene starts.
    void SetUp() override {
        PlayerTest::SetUp();
        Write("upgrades/FirePower.asset", R"({"type": "UpgradeData", "fields": {"_upgradeType": "FirePower",
          "_upgradeLevelStat": {"_statKey": "UpgradeFirePower"}}})");
        // The tutorial's canvas has sorting order 10 and so lies above the menu, and its Blacken
        // image covers the whole screen. Root comes after Blacken among the children, so a button
        // moved into it is drawn above the dimming and can still be tapped. Coins and Settings are
        // bare objects, as only their active state is looked at.
        Write("scenes/Menu.scene", R"({"objects": [
          {"name": "Shop", "components": [{"type": "ShopStandIn"}]},
          {"name": "Menu", "components": [{"type": "Canvas"}], "children": [
            {"name": "PlayButton", "components": [
              {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
              {"type": "Image"}, {"type": "Button", "fields": {"onClick": [{"target": "Shop", "method": "Play"}]}}]},
            {"name": "Tile", "components": [{"type": "RectTransform",
              "fields": {"anchorMin": [0.5, 0.1], "anchorMax": [0.5, 0.1], "sizeDelta": [200, 100]}}],
              "children": [{"name": "PriceButton", "components": [
                {"type": "RectTransform", "fields": {"sizeDelta": [200, 100]}},
                {"type": "Image"}, {"type": "Button", "fields": {"onClick": [{"target": "Shop", "method": "BuyFirePower"}]}}]}]},
            {"name": "Coins"}, {"name": "Settings"}]},
          {"name": "Tutorials", "components": [{"type": "Canvas", "fields": {"sortingOrder": 10}},
            {"type": "TutorialBehaviour", "fields": {"_tutorialUpgrade": {"asset": "upgrades/FirePower"},
              "_turnOffTillTutorial": ["Menu/Coins"], "_disableDuringTutorial": ["Menu/Settings"],
              "_tutorialTarget": "Menu/Tile/PriceButton", "_tutorialBlacken": "Tutorials/Blacken",
              "_tutorialHand": "Tutorials/Hand", "_tutorialRoot": "Tutorials/Root"}}],
            "children": [
              {"name": "Blacken", "active": false, "components": [
                {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
                {"type": "Image", "fields": {"color": [0, 0, 0, 0.7]}}]},
              {"name": "Root", "components": [{"type": "RectTransform",
                "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}]},
              {"name": "Hand", "active": false, "components": [{"type": "RectTransform"}]}]}]})");
    }
    // The order matters: player data first, then the scene, then the set-up step for tutorials,
    // which needs the scene's objects. The button's place is measured after one frame and before
    // any panel opens, so it is the place in the tile that later checks compare with.
    void Load(int coins, int firePower = 1) {
        Data().SetPlayerCoin(coins);
        Data().SetFirePower(firePower);
        ASSERT_NE(Engine::SceneManager::LoadScene("Menu"), nullptr);
        shop = Engine::GameObject::Find("Shop")->GetComponent<ShopStandIn>();
        target = Engine::GameObject::Find("Menu")->transform()->Find("Tile/PriceButton");
        // The tile is remembered now because the tutorial moves the button to another parent,
        // after which target->parent() no longer leads back to it.
        tile = target->parent();
        Game::Scripts::GameSetUpSteps::Initialize(Game::Scripts::SetUpSlot::Tutorials);
        StepFrames(1);
        targetPlace = ScreenPlace(target);
    }
    // The path is split at its first slash: "Menu/Tile/PriceButton" finds the object "Menu" and
    // then "Tile/PriceButton" below it. The path must therefore hold a slash, and each object on
    // it must exist.
    Engine::GameObject* Object(const std::string& path) const {
        const auto slash = path.find('/');
        return Engine::GameObject::Find(path.substr(0, slash))
            ->transform()
            ->Find(path.substr(slash + 1))
            ->gameObject();
    }
    // This reads the object's own active flag, whatever the state of its parents.
    bool Shows(const std::string& path) const { return Object(path)->activeSelf(); }
    bool Running() const { return Shows("Tutorials/Hand") && Shows("Tutorials/Blacken"); }
    // Corner and size are packed into one vector, so a single distance shows both a shift and a
    // change of size.
    static glm::vec4 ScreenPlace(Engine::Transform* element) {
        const Engine::Rect rect = element->gameObject()->GetComponent<Engine::RectTransform>()->screenRect();
        return {rect.min, rect.size};
    }
    // The rectangle is read at the moment of the tap, so the tap follows the button when it has
    // been moved to the tutorial root. Two frames are then stepped for the tap to be handled
    // before the caller checks its effects.
    void TapAt(Engine::Transform* element) {
        const glm::vec2 centre =
            element->gameObject()->GetComponent<Engine::RectTransform>()->screenRect().center();
        finger().Tap(Engine::ScriptTime::NextFrame(), centre);
        StepFrames(2);
    }
    // The base of 15 must match the one in ShopStandIn::BuyFirePower, or the coin amounts in the
    // tests no longer fit what a purchase costs.
    static int Price(int level) { return UpgradeData::PriceAt(level, 15); }

    ShopStandIn* shop = nullptr;
    Engine::Transform* target = nullptr;
    Engine::Transform* tile = nullptr;
    glm::vec4 targetPlace{};
};

TEST_F(UpgradeTutorialTest, PointsAtTheUpgradeUntilItIsBoughtAsFarAsTheCoinsAllowThenNeverAgain) {
    // Enough for levels 1 and 2, not for level 3.
    Load(Price(1) + Price(2) + Price(3) - 1);
    OpenPanel("MainMenuPanel");
    ASSERT_TRUE(Running());
    EXPECT_TRUE(Shows("Menu/Coins"));
    EXPECT_FALSE(Shows("Menu/Settings"));
    EXPECT_EQ(target->parent(), Object("Tutorials/Root")->transform()) << "lifted above the dimming layer";
    EXPECT_NEAR(glm::distance(ScreenPlace(target), targetPlace), 0.0f, 1e-3f) << "where it was on the screen";

    // The play button fills the screen, so its centre is far from the price button near the bottom
    // edge, and the tap lands on the dimming layer.
    TapAt(Object("Menu/PlayButton")->transform());
    EXPECT_EQ(Data().FirePower(), 1);
    EXPECT_EQ(shop->playClicks, 0) << "the dimming layer holds back the rest of the menu";
    TapAt(target);
    EXPECT_EQ(Data().FirePower(), 2);
    EXPECT_TRUE(Running()) << "the next level is still affordable";
    EXPECT_FALSE(Data().TutorialCompleted());

    TapAt(target);
    EXPECT_EQ(Data().FirePower(), 3);
    EXPECT_FALSE(Running());
    EXPECT_TRUE(Shows("Menu/Settings"));
    EXPECT_EQ(target->parent(), tile);
    EXPECT_NEAR(glm::distance(ScreenPlace(target), targetPlace), 0.0f, 1e-3f);
    EXPECT_TRUE(Data().TutorialCompleted());
    // A dirty stat has been changed but not yet saved, so completion is recorded without forcing a
    // save of its own.
    EXPECT_TRUE(Tovane::Plugins::TovStats::PlayerStats::GetStat("TutorialCompleted").IsDirty())
        << "stored at the next save";

    // Coins are now plentiful, so only the completed flag can keep the tutorial from starting
    // again.
    Data().SetPlayerCoin(10000);
    OpenPanel("MainMenuPanel");
    EXPECT_FALSE(Running());
    TapAt(target);
    EXPECT_EQ(Data().FirePower(), 4) << "the upgrade bought once more goes unremarked";
    EXPECT_FALSE(Running());
}

// The coins are given as an offset from the first level's price, which keeps the cases right if
// the price formula changes.
struct CoinsCase {
    int coinsOverPrice;
    bool starts;
};

class UpgradeTutorialCoins : public UpgradeTutorialTest, public testing::WithParamInterface<CoinsCase> {};

// The comparison is strict: coins equal to the price, an offset of 0, do not start the tutorial,
// and one coin more does. The hidden coins display and the button's parent must agree with that
// result.
TEST_P(UpgradeTutorialCoins, StartsOnlyWhenTheCoinsAreAboveThePrice) {
    Load(Price(1) + GetParam().coinsOverPrice);
    OpenPanel("MainMenuPanel");
    EXPECT_EQ(Running(), GetParam().starts);
    EXPECT_EQ(Shows("Menu/Coins"), GetParam().starts) << "kept hidden until the tutorial";
    EXPECT_EQ(target->parent() == tile, !GetParam().starts);
}

// GoogleTest builds the test names from these strings, so they must be unique and hold only
// letters, digits and underscores. Offsets -1, 0 and 1 give the three names in turn.
std::string CoinsName(const testing::TestParamInfo<CoinsCase>& info) {
    if (info.param.coinsOverPrice < 0) return "BelowThePrice";
    return info.param.coinsOverPrice == 0 ? "EqualToThePrice" : "AboveThePrice";
}

INSTANTIATE_TEST_SUITE_P(Coins, UpgradeTutorialCoins,
                         testing::Values(CoinsCase{-1, false}, CoinsCase{0, false}, CoinsCase{1, true}),
                         CoinsName);

TEST_F(UpgradeTutorialTest, TheMenuOpeningAgainDuringTheTutorialKeepsOneTutorial) {
    // After one purchase Price(2) - 1 coins are left, one short of the next level, so a single tap
    // ends the tutorial.
    Load(Price(1) + Price(2) - 1);
    OpenPanel("MainMenuPanel");
    // A second start would find the button already under the tutorial root and take that for its
    // home; the parent check at the end would show it.
    OpenPanel("MainMenuPanel");
    ASSERT_TRUE(Running());
    TapAt(target);
    EXPECT_FALSE(Running());
    EXPECT_EQ(target->parent(), tile) << "put back under its own parent, not under the tutorial root";
}

} // namespace
} // namespace PlayerTests
