/*
 * Tests the shipped themes, the controller that picks one for a level, and how applying a theme
 * writes global render state. The fixture loads the game's theme and material assets and can spawn
 * a controller whose list keeps the order of kThemes. Raising the generator's clean-up event makes
 * the controller choose and apply a theme, after which the tests read fog settings, shader
 * keywords and material colours. That state is global, so what one theme leaves behind can be seen
 * after the next is applied.
 */
#include <set>
#include <string>

#include "ScreenTest.h"
#include "core/data/PlayerData.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Shader.h"
#include "screens/themes/ThemeController.h"

using namespace Game::Scripts;

namespace {

constexpr const char* kThemes[] = {"themes/Dawn", "themes/Mint", "themes/Dusk", "themes/Sand",
                                   "themes/Night"};

class ThemeTest : public ScreenTests::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        UseGameAssets({"themes", "materials/game"});
    }

    static const Theme* Load(const std::string& path) { return Engine::Resources::Load<Theme>(path); }

    /// A theme controller over the five themes, following a fresh game's generator.
    ThemeController* SpawnThemes() {
        // The game comes first because the tests drive the controller through this generator's
        // LevelCleanedUp event.
        generator = SpawnGame();
        std::string themes;
        // Builds the JSON list in array order, with a comma before each entry but the first, so an
        // index into kThemes is also an index into Themes().
        for (const char* path : kThemes)
            themes += std::string(themes.empty() ? "" : ",") + R"({"asset": ")" + path + R"("})";
        return Spawn("Themes", R"({"objects": [{"name": "Themes", "components": [
            {"type": "ThemeController", "fields": {"_themes": [)" +
                                   themes + "]}}]}]}")
            ->GetComponent<ThemeController>();
    }
};

TEST_F(ThemeTest, TheFiveThemesLoadWithLinearFogFrom30To120AndUseBothFogModes) {
    std::set<TovaneFogMode> modes;
    for (const char* path : kThemes) {
        SCOPED_TRACE(path);
        const Theme* theme = Load(path);
        ASSERT_NE(theme, nullptr);
        const GlobalFogSettings& fog = theme->FogSettings();
        EXPECT_TRUE(fog.Enabled);
        EXPECT_EQ(fog.Mode, Engine::FogMode::Linear);
        EXPECT_EQ(fog.Near, 30);
        EXPECT_EQ(fog.Far, 120);
        // The gradient texture is required only in this mode. It needs more than one row, or there
        // would be no change of colour from bottom to top.
        if (fog.TovaneFogMode == TovaneFogMode::Gradient) {
            ASSERT_NE(fog.GlobalFogGradient, nullptr);
            EXPECT_GT(fog.GlobalFogGradient->height(), 1);
        }
        modes.insert(fog.TovaneFogMode);
        for (const char* name : {"Floor", "Obstacle", "Glass", "Background", "Accent"})
            EXPECT_NE(theme->FindPropertyByName<ColorProperty>(name), nullptr) << name;
    }
    // Equality of the sets demands that both modes occur among the five themes and that no theme
    // falls back to the engine's own fog.
    EXPECT_EQ(modes, (std::set<TovaneFogMode>{TovaneFogMode::Color, TovaneFogMode::Gradient}));
}

TEST_F(ThemeTest, EachLevelGetsTheThemeOfItsSeedWithTheFogKeywordsAndValuesOfItsMode) {
    ThemeController* themes = SpawnThemes();
    themes->Initialize();
    std::set<TovaneFogMode> seen;
    for (int level = 1; level <= 12; ++level) {
        SCOPED_TRACE(level);
        // The level is set before the seed value is read and before the event is raised, so the
        // test and the controller work from the same level.
        PlayerData::Instance().SetPlayerLevel(level);
        RandomSeed expected;
        expected.Seed(GameController::LevelSeedValue());
        // Repeats the controller's choice with a separate generator: one draw from a freshly
        // seeded RandomSeed gives an index from 0 to 4. An additional draw before the choice, or a
        // reordered list, would change the expected theme.
        const Theme* chosen = themes->Themes()[static_cast<std::size_t>(expected.Next(0, 5))].get();

        generator->LevelCleanedUp.Raise();
        ASSERT_EQ(themes->CurrentTheme(), chosen);
        const GlobalFogSettings& fog = chosen->FogSettings();
        seen.insert(fog.TovaneFogMode);
        EXPECT_TRUE(Engine::RenderSettings::fog);
        EXPECT_EQ(Engine::RenderSettings::fogStartDistance, 30);
        EXPECT_EQ(Engine::RenderSettings::fogEndDistance, 120);
        EXPECT_EQ(Engine::RenderSettings::fogColor, fog.FogColor);
        const bool gradient = fog.TovaneFogMode == TovaneFogMode::Gradient;
        // The two keywords must exclude each other. Checking both on each level also proves that a
        // change of mode switches the earlier keyword off.
        EXPECT_EQ(Engine::Shader::IsKeywordEnabled("tovane_fog_globalgradient"), gradient);
        EXPECT_EQ(Engine::Shader::IsKeywordEnabled("tovane_fog_globalcolor"), !gradient);
        if (gradient)
            EXPECT_EQ(Engine::Shader::GetGlobalTexture("_GlobalFogTex"), fog.GlobalFogGradient.get());
        else
            EXPECT_EQ(Engine::Shader::GetGlobalColor("_GlobalFogCol"), fog.FogColor);
        // Loading the material by path gives the shared asset, so this sees the colour that the
        // theme wrote into it.
        EXPECT_EQ(Engine::Resources::Load<Engine::Material>("materials/game/Floor")->color(),
                  chosen->FindPropertyByName<ColorProperty>("Floor")->Value);
    }
    EXPECT_EQ(seen.size(), 2u) << "twelve levels show both fog modes";

    themes->Dispose();
    const Theme* kept = themes->CurrentTheme();
    // The level is moved on before the event, so a controller still listening would make a new
    // choice from another seed.
    PlayerData::Instance().SetPlayerLevel(40);
    generator->LevelCleanedUp.Raise();
    EXPECT_EQ(themes->CurrentTheme(), kept) << "no change after Dispose";
}

TEST_F(ThemeTest, EngineFogLeavesThePreviousKeywordsAndExponentialFogSetsItsDensity) {
    // Dusk goes first to leave known state behind: the gradient keyword on and fog distances of 30
    // and 120. Without it the checks for untouched values would depend on earlier tests.
    Load("themes/Dusk")->Apply();
    // Near 1 and Far 2 differ from Dusk's 30 and 120 on purpose: if exponential fog wrote its
    // distances, the last two checks would fail.
    Write("themes/Haze.asset", R"({"type": "Theme", "fields": {"_globalFogSettings": {
        "TovaneFogMode": "UseEngineFog", "Mode": "Exponential", "FogColor": "#808080", "Density": 0.05,
        "Near": 1, "Far": 2}}})");
    Load("themes/Haze")->Apply();
    EXPECT_TRUE(Engine::Shader::IsKeywordEnabled("tovane_fog_globalgradient"));
    EXPECT_FALSE(Engine::Shader::IsKeywordEnabled("tovane_fog_globalcolor"));
    EXPECT_EQ(Engine::RenderSettings::fogMode, Engine::FogMode::Exponential);
    EXPECT_FLOAT_EQ(Engine::RenderSettings::fogDensity, 0.05f);
    EXPECT_EQ(Engine::RenderSettings::fogStartDistance, 30) << "distances stay those of the linear fog";
    EXPECT_EQ(Engine::RenderSettings::fogEndDistance, 120);
}

TEST_F(ThemeTest, PropertiesAreFoundByNameOnlyAsTheirOwnKind) {
    const Theme* dawn = Load("themes/Dawn");
    EXPECT_NE(dawn->FindPropertyByName<ColorProperty>("Accent"), nullptr);
    // Accent exists, as the line above shows, so null here comes from the wrong kind and not from
    // a missing name.
    EXPECT_EQ(dawn->FindPropertyByName<FloatProperty>("Accent"), nullptr);
    EXPECT_EQ(dawn->FindPropertyByName<ColorProperty>("Missing"), nullptr);
}

TEST_F(ThemeTest, ABadFogGradientFileIsOneErrorNamingIt) {
    // Write returns the file's path, which the expected message starts with. A height of 1 is just
    // under the lowest accepted value, 2.
    const std::string file =
        Write("themes/Bad.gradient", R"({"bottom": "#000000", "top": "#FFFFFF", "height": 1})");
    EXPECT_EQ(Engine::Resources::Load("themes/Bad"), nullptr);
    EXPECT_TRUE(console.Contains(file + ": height: expected 2 to 4096 pixels"));
}

} // namespace
