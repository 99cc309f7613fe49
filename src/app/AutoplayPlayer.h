#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "app/HeadlessGame.h"
#include "app/RunReport.h"
#include "level/ObstacleBehaviour.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace Game::Scripts {
class ShootingTutorialController;
}

namespace App {

/// A player for tests and the headless game that plays only through the input surface: before
/// every frame it looks at the obstacles ahead of the ball, picks the nearest one in the way (or a
/// laser's emitter), and holds, moves or lifts its finger to shoot it; a ball halted by the shooting
/// tutorial it starts with a drag, as the hint asks. It answers the game's own screens by tapping
/// their buttons: the upgrade the tutorial points at while it does, play on the main menu once it
/// is ready; offered a rewarded video (the continue, the "x2" collect) it watches with the chance
/// watchChance, else it taps "No Thanks" or collect. An ad on screen it sits out to its end with that
/// chance, else it closes it early; the rating prompt it postpones. On the main menu it spends its
/// coins on fire power and fire rate. It leads moving obstacles by the bullet's flight time,
/// leaves an obstacle alone once the bullets on their way will break it, and shoots what cannot
/// break (a metal wall, a roller) until it has been pushed out of the path. Skill 0..1: below 1 its
/// aim wanders (with the square of the skill it lacks, up to a quarter of the screen's height at 0) and it
/// notices obstacles later (0.15 s at 1, 1.15 s at 0). Seeded, so a seed, a skill and a chance always play
/// the same.
class AutoplayPlayer {
public:
    AutoplayPlayer(HeadlessGame& game, float skill, std::uint32_t seed, float watchChance = 0.5f);
    ~AutoplayPlayer();
    AutoplayPlayer(const AutoplayPlayer&) = delete;
    AutoplayPlayer& operator=(const AutoplayPlayer&) = delete;

    /// Looks and schedules the finger for the coming frame.
    void BeforeFrame();
    /// The content type of the panel on screen; empty when none is.
    static std::string ActivePanel();
    /// The runs finished so far, oldest first.
    const std::vector<RunReport>& Reports() const { return _reports; }

private:
    /// An obstacle, or a body in the way that shots push but never break (a metal wall, a roller).
    struct Seen {
        Engine::Ref<Engine::GameObject> object;
        Engine::Ref<Game::Scripts::ObstacleBehaviour> obstacle;
        Engine::Ref<Engine::Rigidbody> pushed;
        Engine::Ref<Engine::Collider> collider;
        /// A laser's emitter: worth shooting wherever it stands.
        bool oneHit = false;
        double since = 0;
        glm::vec3 lastPosition{0.0f};
        glm::vec3 velocity{0.0f};
        /// It has been seen moving: a swaying or stepping block crosses the path sooner or later.
        bool moves = false;
        /// Bullets in flight on course to hit it first.
        int incoming = 0;
        /// A breakable loses the whole fire power per hit; read once, as its kind never changes.
        bool breakable = false;
        /// Its enabled collider's box as of look boxLook; none without one.
        std::optional<Engine::Bounds> box;
        std::uint64_t boxLook = 0;
    };

    void Play();
    /// The one shooting tutorial among the active objects, or null.
    const Game::Scripts::ShootingTutorialController* ShootingTutorial();
    /// The shooting tutorial holds the ball under its hint until a drag.
    bool Halted();
    /// On the tutorial levels lifting the finger slows the ball to a stop.
    bool LiftHalts();
    void DragToStart();
    void Look();
    void See(Engine::GameObject& object, Game::Scripts::ObstacleBehaviour* obstacle,
             Engine::Rigidbody* pushed, bool oneHit);
    const std::vector<Engine::Ref<Engine::Rigidbody>>& PushablesOf(Engine::GameObject& island);
    /// Counts, for every obstacle seen, the bullets in flight that will hit it before anything else.
    void ForecastHits();
    /// The box of its enabled collider, measured once a look: the forecast and the choice both ask.
    const std::optional<Engine::Bounds>& BoxOf(Seen& seen) const;
    /// Hit points left once the bullets on their way have hit, firePower taken per hit of a breakable.
    static float HitPointsLeft(const Seen& seen, float firePower);
    const Seen* ChooseTarget();
    bool InTheWay(Seen& seen) const;
    void Aim(const Seen& target);
    void Press(glm::vec2 screen);
    void MoveTo(glm::vec2 screen);
    void Lift();
    void CountShots();
    void StartRun();
    void EndRun();
    /// Whether a person would answer the panel now: a reaction delay after it opened, and once per
    /// opening unless the panel is still there a while after the answer.
    bool ShouldAnswer();
    void AnswerMainMenu();
    /// Taps the button the upgrade tutorial points at; false when it points at none.
    bool FollowUpgradeTutorial();
    /// Buys fire power or fire rate while the coins pay for one, the one at the lower level first;
    /// false when neither is offered.
    bool Shop();
    void AnswerContinue();
    void AnswerGameOver();
    /// Watches the full-screen ad on screen or closes it early, postpones the rating prompt; false
    /// when neither is on screen.
    bool AnswerOverlay();
    /// Whether a video offer on this panel button can be taken now.
    static bool Offered(const std::string& path);
    /// Taps the centre of the panel's element at this path (below the panel manager) after lifting.
    void Tap(const std::string& path);
    void Tap(Engine::GameObject* element);
    void TapAt(glm::vec2 screen);
    void OnObstacleDestroyed(Game::Scripts::ObstacleBehaviour* obstacle, Engine::Collider* by);
    /// Uniform in [-1, 1).
    float NextSigned();
    /// True with the watch chance; a stream of its own, so that ads leave the aim's stream alone.
    bool WatchesAd();
    double Now() const;

    HeadlessGame& _game;
    float _skill;
    std::uint32_t _state;
    float _watchChance;
    std::uint32_t _adState;
    /// The ad screen or rating prompt answered last, left alone or closed at _overlayCloseAt.
    Engine::Ref<Engine::GameObject> _overlay;
    double _overlayCloseAt = -1;
    std::vector<Seen> _seen;
    /// Counts the looks (one a frame), so that what is measured once a look is known fresh.
    std::uint64_t _looks = 0;
    std::vector<RunReport> _reports;
    RunReport _current;
    bool _inRun = false;
    double _runStart = 0;
    bool _fingerDown = false;
    glm::vec2 _finger{0.0f};
    glm::vec2 _wobble{0.0f};
    int _wobbleFrames = 0;
    double _reactionDelay;
    std::string _panel;
    double _panelSince = 0;
    double _answeredAt = -1;
    /// When the ball last came to a halt under the tutorial's hint; negative while it is not halted.
    double _haltedSince = -1;
    Engine::Ref<Game::Scripts::ShootingTutorialController> _tutorial;
    struct Bullet {
        Engine::GameObject* object;
        Engine::Ref<Engine::Rigidbody> body;
    };
    /// The bullets in flight as of the last look, and the next look's list being made.
    std::vector<Bullet> _bullets;
    std::vector<Bullet> _nextBullets;
    std::vector<Engine::GameObject*> _scratch;
    std::vector<Engine::Rigidbody*> _bodies;
    struct Pushables {
        Engine::Ref<Engine::GameObject> island;
        std::vector<Engine::Ref<Engine::Rigidbody>> bodies;
    };
    /// Each island's bodies that shots push but never break, active or not, in hierarchy order,
    /// by the island object's instance id: found once, as an island's prefab brings them all.
    std::unordered_map<std::int64_t, Pushables> _pushables;
};

} // namespace App
