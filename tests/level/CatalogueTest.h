#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "LevelTest.h"
#include "level/AssetLoader.h"
#include "level/GameController.h"
#include "level/LevelGenerationController.h"
#include "level/SceneController.h"
#include "platform/assets/SceneManager.h"
#include "platform/math/Random.h"

namespace LevelTests {

/// One placed island as a player would see it.
struct Placed {
    std::string island;
    float z;
    std::vector<float> hitPoints;
    bool operator==(const Placed&) const = default;
};

inline void PrintTo(const Placed& placed, std::ostream* out) {
    *out << placed.island << " at z " << placed.z << " with " << ::testing::PrintToString(placed.hitPoints);
}

/// The game scene of assets/ with every island template loaded, as after start-up.
class CatalogueTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        // The engine's random source starts from the system: fixed here so every run plays the same
        // scene. With this seed a rebuild used to set a roller off into its own island.
        Engine::Random::InitState(5);
        ASSERT_NE(Engine::SceneManager::LoadScene("Game"), nullptr);
        game = Game::Scripts::GameController::Instance();
        ASSERT_NE(game, nullptr);
        generator = game->LevelGenerator();
        ASSERT_NE(generator, nullptr);
        std::vector<Game::Scripts::IAssetContainer*> containers;
        for (const auto& info : generator->ObstacleIslandMetaList)
            containers.push_back(info.get());
        Game::Scripts::AssetLoader::Instance()->LoadAssetsSync(containers);
        generator->Initialize();
        generator->LevelGenerated.Add([this](const Game::Scripts::LevelGenerationParams& params) {
            ++generated;
            last = params;
        });
    }
    void TearDown() override {
        scene.Dispose();
        LevelTest::TearDown();
    }

    std::vector<Placed> Build(int playerLevel) {
        Game::Scripts::PlayerData::Instance().SetPlayerLevel(playerLevel);
        int before = generated;
        if (!initialized) {
            scene.Initialize(generator, &game->GetSceneInfo());
            initialized = true;
        } else {
            scene.ResetScene();
        }
        for (int frame = 0; frame < 100 && generated == before; ++frame)
            StepFrames(1);
        EXPECT_EQ(generated, before + 1) << "the build did not finish";
        std::vector<Placed> out;
        for (const auto& island : generator->GeneratedIslands) {
            Placed placed{island->gameObject()->name(), island->transform()->position().z, {}};
            for (const auto& entry : island->Obstacles())
                placed.hitPoints.push_back(entry.Obstacle->HitPoints());
            out.push_back(placed);
        }
        return out;
    }

    Game::Scripts::GameController* game = nullptr;
    Game::Scripts::LevelGenerationController* generator = nullptr;
    Game::Scripts::SceneController scene;
    bool initialized = false;
    int generated = 0;
    Game::Scripts::LevelGenerationParams last;
};

} // namespace LevelTests
