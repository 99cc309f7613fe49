#pragma once
#include <memory>

#include "level/PlayerBehaviourBase.h"
#include "level/RandomSeed.h"
#include "level/SceneController.h"
#include "level/SceneInfo.h"
#include "level/SessionController.h"
#include "platform/core/Behaviour.h"

namespace Game::Scripts {

class LevelGenerationController;

/// The root component of the game scene: the one place through which the game's parts reach the
/// player, the scene description, the level generator, the session and scene controllers and the
/// two level seeds. It sets the game up once the application reports itself initialized (the
/// start-up controller raises that at the earliest after the first fixed step, so always after this
/// component's creation) and disposes the controllers, in reverse order, when it is destroyed.
class GameController : public Engine::Behaviour {
public:
    /// The scene's game controller, looked up among the loaded scenes when none is cached (or the
    /// cached one was destroyed); null when there is none.
    static GameController* Instance();

    /// The player component; its object is the player's ball.
    PlayerBehaviourBase* Player() const { return _player.get(); }
    SceneInfo& GetSceneInfo() { return _sceneInfo; }
    LevelGenerationController* LevelGenerator() const;
    /// Null until the game is set up.
    Game::Scripts::SessionController* SessionController() const { return _sessionController.get(); }
    Game::Scripts::SceneController* SceneController() const { return _sceneController.get(); }

    /// Both seeds follow SeedModifierCoef × (SeedNumber + stored PlayerLevel), 32-bit with wrap;
    /// every read reseeds when that value differs from the source's last seed.
    Game::Scripts::RandomSeed& LevelGenerationSeed() { return Reseeded(_levelGenerationSeed); }
    /// Drives the theme choice and the islands' position randomizers.
    Game::Scripts::RandomSeed& RandomSeed() { return Reseeded(_randomSeed); }
    /// The seed value for the stored player level.
    static int LevelSeedValue();

    /// Turns multi-touch off and waits for the application to be initialized.
    void Awake() override;
    void OnDestroy() override;

    template <class V> void Fields(V& v) {
        v("Player", _player);
        v("SceneInfo", _sceneInfo);
        v("LevelGenerator", _levelGenerator);
    }

    Tovane::Logging::TovLog Log{"GameController", Tovane::Logging::DebugLevels::Debug};

private:
    static Game::Scripts::RandomSeed& Reseeded(Game::Scripts::RandomSeed& seed);
    void OnApplicationInitialized(bool initialized);
    /// The remote hit-point curve, when it parses, replaces the difficulty data's base curve.
    void InitializeCurves();
    void InitializeControllers();
    void DisposeControllers();

    Engine::Ref<PlayerBehaviourBase> _player;
    SceneInfo _sceneInfo;
    Engine::Ref<LevelGenerationController> _levelGenerator;
    Game::Scripts::RandomSeed _levelGenerationSeed;
    Game::Scripts::RandomSeed _randomSeed;
    std::unique_ptr<Game::Scripts::SessionController> _sessionController;
    std::unique_ptr<Game::Scripts::SceneController> _sceneController;
    bool _setUp = false;
};

} // namespace Game::Scripts
