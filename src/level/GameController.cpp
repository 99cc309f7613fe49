#include "level/GameController.h"

#include <cstdint>

#include "core/data/GameConfig.h"
#include "core/data/PlayerData.h"
#include "level/LevelGenerationController.h"
#include "platform/core/Scene.h"
#include "platform/reflection/Reflect.h"

TOV_COMPONENT(Game::Scripts::GameController);

namespace Game::Scripts {
namespace {

Engine::Ref<GameController>& Cached() {
    static Engine::Ref<GameController> cached;
    return cached;
}

const Engine::ResetAfterEachEngine resetCache([] { Cached() = nullptr; });

} // namespace

GameController* GameController::Instance() {
    if (!Cached()) Cached() = Engine::Scene::FindObjectOfType<GameController>(true);
    return Cached().get();
}

LevelGenerationController* GameController::LevelGenerator() const {
    return _levelGenerator.get();
}

int GameController::LevelSeedValue() {
    GameConfig& config = GameConfig::Instance();
    auto sum = static_cast<std::uint32_t>(config.SeedNumber.Value) +
               static_cast<std::uint32_t>(PlayerData::Instance().PlayerLevel());
    return static_cast<int>(static_cast<std::uint32_t>(config.SeedModifierCoef.Value) * sum);
}

Game::Scripts::RandomSeed& GameController::Reseeded(Game::Scripts::RandomSeed& seed) {
    int value = LevelSeedValue();
    if (value != seed.SeedNumber()) seed.Seed(value);
    return seed;
}

} // namespace Game::Scripts
