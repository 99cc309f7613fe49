#pragma once
#include "level/RandomSeed.h"
#include "level/SceneInfo.h"
#include "platform/core/Behaviour.h"
#include "platform/physics/Collider.h"

namespace Game::Scripts {

class LevelGenerationController;

/// The root component of the game scene: the one place through which the level's parts reach the
/// player, the scene description, the level generator and the two level seeds.
class GameController : public Engine::Behaviour {
public:
    /// The scene's game controller, looked up among the loaded scenes when none is cached (or the
    /// cached one was destroyed); null when there is none.
    static GameController* Instance();

    /// The player's own collider (its object is the player's ball).
    Engine::Collider* Player() const { return _player.get(); }
    SceneInfo& GetSceneInfo() { return _sceneInfo; }
    LevelGenerationController* LevelGenerator() const;

    /// Both seeds follow SeedModifierCoef × (SeedNumber + stored PlayerLevel), 32-bit with wrap;
    /// every read reseeds when that value differs from the source's last seed.
    Game::Scripts::RandomSeed& LevelGenerationSeed() { return Reseeded(_levelGenerationSeed); }
    /// Drives the theme choice and the islands' position randomizers.
    Game::Scripts::RandomSeed& RandomSeed() { return Reseeded(_randomSeed); }
    /// The seed value for the stored player level.
    static int LevelSeedValue();

    template <class V> void Fields(V& v) {
        v("Player", _player);
        v("SceneInfo", _sceneInfo);
        v("LevelGenerator", _levelGenerator);
    }

private:
    static Game::Scripts::RandomSeed& Reseeded(Game::Scripts::RandomSeed& seed);

    Engine::Ref<Engine::Collider> _player;
    SceneInfo _sceneInfo;
    Engine::Ref<LevelGenerationController> _levelGenerator;
    Game::Scripts::RandomSeed _levelGenerationSeed;
    Game::Scripts::RandomSeed _randomSeed;
};

} // namespace Game::Scripts
