#pragma once
#include <functional>

#include <glm/glm.hpp>

#include "core/session/GameStateEvents.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tween.h"
#include "runtime/utilities/AwaitableEvent.h"

namespace Game::Scripts {

class InputController;
class ObstacleIslandBehaviour;

/// Teaches that the ball moves only while the finger is down. On the tutorial levels every run starts
/// halted with the hint until the first drag, and lifting the finger slows the ball to a stop and shows
/// the hint again; with the remote EntryHintEnabled every later run also starts halted until the first
/// drag. Joins the game's set-up when it is created; the game controller initializes and disposes it.
class ShootingTutorialController : public Engine::Behaviour {
public:
    /// Seconds of the slow-down on a lift and of the speed-up on a drag.
    static constexpr float SpeedChangeDuration = 0.3f;

    /// A speed change started by the tutorial is running.
    bool IsAnimating = false;
    /// Lifting the finger no longer halts the player (set on the last stretch of a level).
    bool TutorialBlocked = false;

    /// The stored PlayerLevel is past the remote ShootingTutorialEndLevel.
    static bool TutorialComplete();
    /// Raised, with TutorialComplete, when a run starts after the tutorial levels.
    TovGenerics::Utilities::IAwaitable<bool>& TutorialCompleteEvent() { return _tutorialComplete; }

    /// Follows the session and the input as the remote switch and the player level ask.
    void Initialize();
    /// Removes every subscription; safe to call again.
    void Dispose();
    void RegisterShooterTutorialListeners();
    void UnregisterShooterTutorialListeners();

    /// The player stands under the hint until the next drag.
    bool HintShown() const;

    void OnGameStateChanged(GameState from, GameState to);
    void OnPointerUp();
    void OnDrag(glm::vec3 delta);
    void OnObstacleIslandVolumeEnter(ObstacleIslandBehaviour* island, Engine::Collider* collider);

    /// Installs its set-up step.
    void Awake() override;
    void OnDestroy() override;

    template <class V> void Fields(V& v) { v("_hint", _hint); }

private:
    /// Runs the action on the scene's input controller once it is initialized (at once when it is);
    /// nothing when the scene has none or this component is gone by then.
    void WithInitializedInput(std::function<void(InputController&)> action);
    void SetPlayerEnabled(bool enabled) const;
    void ShowHint(bool shown) const;
    /// Tweens PlayerMovementSpeed to the value, replacing the speed change still running.
    void ChangeSpeed(float to, Engine::Ease ease, std::function<void()> onComplete);

    Engine::Ref<Engine::GameObject> _hint;
    TovGenerics::Utilities::AwaitableEvent<bool> _tutorialComplete;
    Engine::Tween _speedTween;
    /// Where the running speed change goes.
    float _speedTarget = 0;
};

} // namespace Game::Scripts
