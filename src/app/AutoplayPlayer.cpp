#include "app/AutoplayPlayer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

#include "app/AimModel.h"
#include "core/data/GameConfig.h"
#include "core/data/PlayerData.h"
#include "level/BreakableObstacleBehaviour.h"
#include "level/LevelGenerationController.h"
#include "navigation/Nav.h"
#include "navigation/PanelManager.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/window/Screen.h"
#include "player/PlayerBehaviour.h"
#include "player/tutorials/ShootingTutorialController.h"
#include "player/tutorials/TutorialBehaviour.h"
#include "runtime/pool/TovObjectPoolManager.h"

namespace App {
namespace {

using Game::Scripts::GameState;
using Game::Scripts::ObstacleBehaviour;
using Tovane::Pooling::TovObjectPoolManager;

/// How far ahead of the ball a person makes out obstacles.
constexpr float kSightDistance = 60.0f;
/// Half the ball's width and a little room on either side.
constexpr float kPathHalfWidth = 0.8f;
constexpr float kBallTop = 1.1f;
/// The widest the aim wanders at skill 0, as a share of the screen's height; it shrinks with the
/// square of the skill missing, so a modest player is much steadier than a poor one.
constexpr float kMaxWobbleShare = 0.25f;
constexpr int kWobbleFrames = 15;
/// Rounds of aiming where a moving obstacle will be after the flight, which moves the flight.
constexpr int kLeadIterations = 2;
/// A panel still on screen this long after the answer is answered again (an aborted video).
constexpr double kAnswerAgainSeconds = 8.0;
/// Where a halted ball is started from, in viewport units, and how far the finger drags up from
/// there: well past the input's drag threshold.
constexpr glm::vec2 kStartDragFrom{0.5f, 0.35f};
constexpr float kStartDragLength = 0.08f;
constexpr const char* kContinueButton = "ContinuePanel/Ring/ContinueButton";
constexpr const char* kDoubleButton = "GameOverPanel/DoubleButton";
/// The ad mediation stand-in's full-screen ad and its close button.
constexpr const char* kAdScreen = "SimulatedAd";
constexpr const char* kAdCloseButton = "CloseButton";
/// What kills the ball on touch.
constexpr const char* kObstacleTag = "Obstacle";
/// The shop rows that help clear obstacles; each shows its level and a price button.
constexpr const char* kShopRows[] = {"MainMenuPanel/Upgrades/FirePower", "MainMenuPanel/Upgrades/FireRate"};
/// The rating prompt stand-in's dialog and its "not now".
constexpr const char* kRatingDialog = "RatingDialog";
constexpr const char* kPostponeButton = "Panel/PostponeButton";

Engine::ScriptedInput& Finger() {
    return Engine::InputSystem::Instance()->script();
}

/// The whole number a panel text shows; the largest int when it shows none.
int ShownLevel(const std::string& path) {
    Engine::Transform* element = Tovane::Navigation::Nav::Panel()->transform()->Find(path);
    const auto* text = element ? element->gameObject()->GetComponent<Engine::Text>() : nullptr;
    int level = std::numeric_limits<int>::max();
    if (text) std::from_chars(text->text().data(), text->text().data() + text->text().size(), level);
    return level;
}

/// The active root object of this name, or null. The ad screen and the rating prompt are canvases of
/// their own at the root: a search of every object, asked every frame on the menus, costs far more.
Engine::GameObject* ActiveRoot(std::string_view name) {
    for (Engine::Scene* scene : Engine::Scene::LoadedScenes())
        for (Engine::GameObject* root : scene->GetRootGameObjects())
            if (root->activeInHierarchy() && root->name() == name) return root;
    return nullptr;
}

Engine::ScriptTime InFrames(int frames) {
    return Engine::ScriptTime::Frame(Engine::Time::frameCount + frames);
}

// xorshift32: the same stream on every platform.
std::uint32_t Next(std::uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

} // namespace

AutoplayPlayer::AutoplayPlayer(HeadlessGame& game, float skill, std::uint32_t seed, float watchChance)
    : _game(game), _skill(std::clamp(skill, 0.0f, 1.0f)), _state(seed * 2654435761u + 1u),
      _watchChance(std::clamp(watchChance, 0.0f, 1.0f)), _adState((seed ^ 0x9e3779b9u) * 2246822519u | 1u),
      _reactionDelay(0.15 + (1.0 - _skill) * 1.0) {
    ObstacleBehaviour::ObstacleDestroyed.Add(this, &AutoplayPlayer::OnObstacleDestroyed);
}

AutoplayPlayer::~AutoplayPlayer() {
    ObstacleBehaviour::ObstacleDestroyed.Remove(this, &AutoplayPlayer::OnObstacleDestroyed);
}

double AutoplayPlayer::Now() const {
    return Engine::Time::realtimeSinceStartup;
}

float AutoplayPlayer::NextSigned() {
    return static_cast<float>(Next(_state)) / 2147483648.0f - 1.0f;
}

bool AutoplayPlayer::WatchesAd() {
    return static_cast<float>(Next(_adState)) / 4294967296.0f < _watchChance;
}

std::string AutoplayPlayer::ActivePanel() {
    Tovane::Navigation::PanelManager* panels = Tovane::Navigation::Nav::Panel();
    return panels && panels->ActiveView ? panels->ActiveView->ContentType : std::string();
}

void AutoplayPlayer::BeforeFrame() {
    Game::Scripts::SessionController* session = _game.Session();
    if (!session) return;
    ++_looks;
    if (ActivePanel() != _panel) {
        _panel = ActivePanel();
        _panelSince = Now();
        _answeredAt = -1;
    }
    Look();
    if (_inRun) {
        CountShots();
        ForecastHits();
    }
    // A won run stays Playing under the game-over panel: a run starts only with the HUD.
    if (session->CurrentGameState() == GameState::Playing && _panel == "GameHudPanel" && !_inRun) StartRun();

    if (_panel == "MainMenuPanel") {
        // An ad or the rating prompt over the menu is answered before anything under it.
        if (!FollowUpgradeTutorial() && !AnswerOverlay() && !Shop()) AnswerMainMenu();
    } else if (_panel == "GameHudPanel") {
        Play();
    } else if (_panel == "ContinuePanel") {
        Lift();
        AnswerContinue();
    } else if (_panel == "GameOverPanel") {
        Lift();
        if (_inRun) EndRun();
        AnswerGameOver();
    }
}

bool AutoplayPlayer::ShouldAnswer() {
    if (Now() - _panelSince < _reactionDelay) return false;
    if (_answeredAt >= 0 && Now() - _answeredAt < kAnswerAgainSeconds) return false;
    _answeredAt = Now();
    return true;
}

void AutoplayPlayer::AnswerMainMenu() {
    // A person plays once the level shows behind the menu (the shoot hint appears with it).
    Engine::Transform* hint = Tovane::Navigation::Nav::Panel()->transform()->Find("MainMenuPanel/ShootHint");
    if (!hint || !hint->gameObject()->activeInHierarchy()) {
        _panelSince = Now();
        return;
    }
    if (ShouldAnswer()) Tap("MainMenuPanel/PlayButton");
}

void AutoplayPlayer::AnswerContinue() {
    if (AnswerOverlay() || !ShouldAnswer()) return;
    // Without a video to watch the countdown stands still: a person declines.
    Tap(Offered(kContinueButton) && WatchesAd() ? kContinueButton : "ContinuePanel/NoThanksButton");
}

void AutoplayPlayer::AnswerGameOver() {
    if (AnswerOverlay() || !ShouldAnswer()) return;
    Tap(Offered(kDoubleButton) && WatchesAd() ? kDoubleButton : "GameOverPanel/CollectButton");
}

bool AutoplayPlayer::AnswerOverlay() {
    Engine::GameObject* ad = ActiveRoot(kAdScreen);
    Engine::GameObject* overlay = ad ? ad : ActiveRoot(kRatingDialog);
    if (!overlay) return false;
    // The panel under it is answered afresh once it has gone.
    _panelSince = Now();
    _answeredAt = -1;
    if (overlay != _overlay.get()) {
        _overlay = overlay;
        // Closing takes a person at least the reaction delay; the rating prompt they postpone.
        _overlayCloseAt = ad && WatchesAd() ? -1 : Now() + _reactionDelay;
    }
    if (_overlayCloseAt >= 0 && Now() >= _overlayCloseAt) {
        _overlayCloseAt = Now() + kAnswerAgainSeconds;
        if (Engine::Transform* close = overlay->transform()->Find(ad ? kAdCloseButton : kPostponeButton))
            Tap(close->gameObject());
    }
    return true;
}

bool AutoplayPlayer::Offered(const std::string& path) {
    Engine::Transform* element = Tovane::Navigation::Nav::Panel()->transform()->Find(path);
    const auto* button = element ? element->gameObject()->GetComponent<Engine::Button>() : nullptr;
    return button && button->gameObject()->activeInHierarchy() && button->interactable;
}

void AutoplayPlayer::Tap(const std::string& path) {
    Engine::Transform* element = Tovane::Navigation::Nav::Panel()->transform()->Find(path);
    Tap(element ? element->gameObject() : nullptr);
}

void AutoplayPlayer::Tap(Engine::GameObject* element) {
    auto* rect = element ? element->GetComponent<Engine::RectTransform>() : nullptr;
    if (rect) TapAt(rect->screenRect().center());
}

void AutoplayPlayer::TapAt(glm::vec2 screen) {
    const bool lifting = _fingerDown;
    Lift();
    const int at = lifting ? 2 : 1;
    Finger().Press(InFrames(at), screen);
    Finger().Release(InFrames(at + 1));
}

void AutoplayPlayer::Look() {
    std::erase_if(_seen, [](const Seen& seen) {
        const bool gone = seen.obstacle ? seen.obstacle->Destroyed() : !seen.pushed;
        return gone || !seen.object || !seen.object->activeInHierarchy();
    });
    for (Seen& seen : _seen) {
        const glm::vec3 position = seen.object->transform()->position();
        if (Engine::Time::deltaTime > 0)
            seen.velocity = (position - seen.lastPosition) / Engine::Time::deltaTime;
        seen.lastPosition = position;
        // A pushed body sliding aside is leaving the path, not sweeping across it.
        if (seen.obstacle && std::abs(seen.velocity.x) > 0.1f) seen.moves = true;
    }
    Game::Scripts::GameController* game = _game.Game();
    if (!game || !game->Player()) return;
    const float ballZ = game->Player()->transform()->position().z;
    for (const auto& island : game->LevelGenerator()->GeneratedIslands) {
        if (!island || !island->gameObject()->activeInHierarchy()) continue;
        for (const auto& entry : island->Obstacles()) {
            ObstacleBehaviour* obstacle = entry.Obstacle.get();
            if (!obstacle || obstacle->Destroyed() || !obstacle->gameObject()->activeInHierarchy()) continue;
            if (obstacle->transform()->position().z - ballZ > kSightDistance) continue;
            const bool known = std::any_of(_seen.begin(), _seen.end(), [obstacle](const Seen& seen) {
                return seen.obstacle.get() == obstacle;
            });
            if (!known) See(*obstacle->gameObject(), obstacle, nullptr, entry.DestroyWithOneHit);
        }
        if (island->transform()->position().z - ballZ > kSightDistance) continue;
        for (const Engine::Ref<Engine::Rigidbody>& pushable : PushablesOf(*island->gameObject())) {
            Engine::Rigidbody* body = pushable.get();
            // Still the island's and in play (not a body pushed out of it, nor switched off).
            if (!body || !body->gameObject()->activeInHierarchy() ||
                !body->transform()->IsChildOf(island->transform()))
                continue;
            const bool known = std::any_of(_seen.begin(), _seen.end(),
                                           [body](const Seen& seen) { return seen.pushed.get() == body; });
            if (!known) See(*body->gameObject(), nullptr, body, false);
        }
    }
}

void AutoplayPlayer::See(Engine::GameObject& object, ObstacleBehaviour* obstacle, Engine::Rigidbody* pushed,
                         bool oneHit) {
    Seen& seen = _seen.emplace_back();
    seen.object = &object;
    seen.obstacle = obstacle;
    seen.pushed = pushed;
    // Obstacles switch their colliders on and off but keep them, as they keep their kind.
    seen.collider = object.GetComponent<Engine::Collider>();
    seen.breakable = dynamic_cast<Game::Scripts::BreakableObstacleBehaviour*>(obstacle);
    seen.oneHit = oneHit;
    seen.since = Now();
    seen.lastPosition = object.transform()->position();
}

const std::vector<Engine::Ref<Engine::Rigidbody>>& AutoplayPlayer::PushablesOf(Engine::GameObject& island) {
    auto [entry, added] = _pushables.try_emplace(island.GetInstanceID());
    Pushables& pushables = entry->second;
    if (!added) return pushables.bodies;
    pushables.island = &island;
    _bodies.clear();
    island.GetComponentsInChildren(_bodies, true);
    for (Engine::Rigidbody* body : _bodies)
        if (body->gameObject()->tag() == kObstacleTag &&
            !body->gameObject()->GetComponent<ObstacleBehaviour>())
            pushables.bodies.emplace_back(body);
    return pushables.bodies;
}

const std::optional<Engine::Bounds>& AutoplayPlayer::BoxOf(Seen& seen) const {
    if (seen.boxLook == _looks) return seen.box;
    seen.boxLook = _looks;
    const Engine::Collider* collider = seen.collider.get();
    seen.box = collider && collider->enabled() ? std::optional(collider->bounds()) : std::nullopt;
    return seen.box;
}

bool AutoplayPlayer::InTheWay(Seen& seen) const {
    const auto& bounds = BoxOf(seen);
    if (!bounds) return false;
    return seen.moves || (bounds->min().x < kPathHalfWidth && bounds->max().x > -kPathHalfWidth &&
                          bounds->min().y < kBallTop);
}

void AutoplayPlayer::ForecastHits() {
    for (Seen& seen : _seen)
        seen.incoming = 0;
    for (const Bullet& bullet : _bullets) {
        const Engine::Rigidbody* body = bullet.body.get();
        if (!body) continue;
        const glm::vec3 position = bullet.object->transform()->position();
        const glm::vec3 velocity = body->velocity();
        Seen* first = nullptr;
        float soonest = std::numeric_limits<float>::max();
        for (Seen& seen : _seen) {
            const auto& box = BoxOf(seen);
            if (!box) continue;
            const auto seconds = AimModel::SecondsToHit(position, velocity, *box, seen.velocity);
            if (seconds && *seconds < soonest) {
                soonest = *seconds;
                first = &seen;
            }
        }
        if (first) ++first->incoming;
    }
}

float AutoplayPlayer::HitPointsLeft(const Seen& seen, float firePower) {
    // A wall or a roller does not break: it is shot until it has been pushed out of the way.
    if (!seen.obstacle) return std::numeric_limits<float>::infinity();
    // A breakable loses the fire-power level per hit, a plain obstacle a tenth of it by default.
    if (!seen.breakable) firePower *= static_cast<float>(Game::Scripts::GameConfig::Instance().PowerFactor);
    return seen.obstacle->HitPoints() - static_cast<float>(seen.incoming) * firePower;
}

const AutoplayPlayer::Seen* AutoplayPlayer::ChooseTarget() {
    const float ballZ = _game.Game()->Player()->transform()->position().z;
    const auto firePower = static_cast<float>(Game::Scripts::PlayerData::Instance().FirePower());
    const Seen* best = nullptr;
    float nearest = std::numeric_limits<float>::max();
    for (Seen& seen : _seen) {
        if (Now() - seen.since < _reactionDelay) continue;
        const float z = seen.object->transform()->position().z;
        if (z < ballZ + 1.0f || z >= nearest || HitPointsLeft(seen, firePower) <= 0) continue;
        if (seen.oneHit || InTheWay(seen)) {
            best = &seen;
            nearest = z;
        }
    }
    return best;
}

bool AutoplayPlayer::FollowUpgradeTutorial() {
    const auto* tutorial = Engine::Scene::FindObjectOfType<Game::Scripts::TutorialBehaviour>();
    Engine::GameObject* pointedAt = tutorial ? tutorial->PointedAt() : nullptr;
    auto* rect = pointedAt ? pointedAt->GetComponent<Engine::RectTransform>() : nullptr;
    if (!rect) return false;
    // Everything else is dimmed until the upgrade is bought as far as the coins go: a person taps
    // where the hand points, sees the purchase, and taps again.
    if (Now() - _panelSince < _reactionDelay) return true;
    _panelSince = Now();
    TapAt(rect->screenRect().center());
    return true;
}

const Game::Scripts::ShootingTutorialController* AutoplayPlayer::ShootingTutorial() {
    // Kept, since a search of the whole scene every frame costs more than the rest of the bot's look.
    if (!_tutorial || !_tutorial->gameObject()->activeInHierarchy())
        _tutorial = Engine::Scene::FindObjectOfType<Game::Scripts::ShootingTutorialController>();
    return _tutorial.get();
}

bool AutoplayPlayer::Shop() {
    // Once play is tapped the menu is on its way out; coins paid late wait for the next visit.
    if (_answeredAt >= 0) return false;
    std::string cheapest;
    int lowestLevel = std::numeric_limits<int>::max();
    for (const char* row : kShopRows) {
        const std::string button = std::string(row) + "/PriceButton";
        if (!Offered(button)) continue;
        const int level = ShownLevel(std::string(row) + "/Level");
        if (level < lowestLevel) {
            cheapest = button;
            lowestLevel = level;
        }
    }
    if (cheapest.empty()) return false;
    // One purchase per look: a person sees the price change before tapping again.
    if (Now() - _panelSince >= _reactionDelay) {
        _panelSince = Now();
        Tap(cheapest);
    }
    return true;
}

bool AutoplayPlayer::Halted() {
    const auto* tutorial = ShootingTutorial();
    return tutorial && tutorial->HintShown();
}

bool AutoplayPlayer::LiftHalts() {
    const auto* tutorial = ShootingTutorial();
    return tutorial && !tutorial->TutorialBlocked &&
           !Game::Scripts::ShootingTutorialController::TutorialComplete();
}

void AutoplayPlayer::DragToStart() {
    const glm::vec2 screen(static_cast<float>(Engine::Screen::width()),
                           static_cast<float>(Engine::Screen::height()));
    const glm::vec2 from = kStartDragFrom * screen;
    // A press alone leaves the ball standing under the hint; it takes a drag away from the press.
    if (!_fingerDown)
        Press(from);
    else
        MoveTo(_finger == from ? from + glm::vec2(0.0f, kStartDragLength * screen.y) : from);
}

void AutoplayPlayer::Play() {
    if (Halted()) {
        // A person takes in the hint before following it.
        if (_haltedSince < 0) _haltedSince = Now();
        if (Now() - _haltedSince >= _reactionDelay) DragToStart();
        return;
    }
    _haltedSince = -1;
    // With nothing to shoot it lifts, except where a lift stops the ball: a person taught that keeps
    // the finger down.
    const Seen* target = ChooseTarget();
    if (target)
        Aim(*target);
    else if (!LiftHalts())
        Lift();
}

void AutoplayPlayer::Aim(const Seen& target) {
    auto* player = static_cast<Game::Scripts::PlayerBehaviour*>(_game.Game()->Player());
    Engine::Camera* camera = Engine::Camera::main();
    Engine::Transform* muzzle = player->Shooter() ? player->transform()->Find("Shooter/Muzzle") : nullptr;
    const Engine::Collider* collider = target.collider.get();
    if (!camera || !muzzle || !collider) return;
    const Engine::Bounds bounds = collider->bounds();
    // The part of it in the way: the middle of the path if it spans it, else its own middle.
    const float x =
        std::clamp(0.0f, bounds.min().x + 0.3f, std::max(bounds.min().x + 0.3f, bounds.max().x - 0.3f));
    const float y =
        std::clamp(1.0f, bounds.min().y + 0.3f, std::max(bounds.min().y + 0.3f, bounds.max().y - 0.3f));
    const glm::vec3 point(x, y, bounds.min().z);
    const glm::vec3 lead =
        player->GetComponent<Engine::Rigidbody>()->velocity() * Engine::Time::fixedDeltaTime;
    AimModel model(*camera, muzzle->position() + lead);
    const glm::vec2 start = _fingerDown ? _finger : glm::vec2(camera->WorldToScreenPoint(point));
    auto screen = model.Solve(point, start);
    // A moving obstacle is met where it will be when the bullet gets there.
    for (int i = 0; i < kLeadIterations && screen && target.moves; ++i) {
        const auto seconds = model.FlightSeconds(*screen, point.z);
        if (!seconds) break;
        screen = model.Solve(point + target.velocity * *seconds, *screen);
    }
    if (!screen) {
        Lift();
        return;
    }
    if (--_wobbleFrames <= 0) {
        const float missing = 1.0f - _skill;
        const float widest =
            kMaxWobbleShare * static_cast<float>(Engine::Screen::height()) * missing * missing;
        _wobble = glm::vec2(NextSigned(), NextSigned()) * (widest + 1.0f);
        _wobbleFrames = kWobbleFrames;
    }
    const glm::vec2 aim = *screen + _wobble;
    if (_fingerDown)
        MoveTo(aim);
    else
        Press(aim);
}

void AutoplayPlayer::Press(glm::vec2 screen) {
    Finger().Press(InFrames(1), screen);
    _finger = screen;
    _fingerDown = true;
}

void AutoplayPlayer::MoveTo(glm::vec2 screen) {
    if (screen == _finger) return;
    Finger().Move(InFrames(1), screen);
    _finger = screen;
}

void AutoplayPlayer::Lift() {
    if (!_fingerDown) return;
    Finger().Release(InFrames(1));
    _fingerDown = false;
}

void AutoplayPlayer::CountShots() {
    auto* player = static_cast<Game::Scripts::PlayerBehaviour*>(_game.Game()->Player());
    if (!player->Shooter()) return;
    TovObjectPoolManager::GetSpawned(player->Shooter()->BulletTemplate(), _scratch);
    _nextBullets.clear();
    for (Engine::GameObject* object : _scratch) {
        const auto known = std::find_if(_bullets.begin(), _bullets.end(),
                                        [object](const Bullet& bullet) { return bullet.object == object; });
        // A bullet's body is looked up once, when the shot is new.
        if (known != _bullets.end())
            _nextBullets.push_back(*known);
        else {
            ++_current.shots;
            _nextBullets.push_back({object, object->GetComponent<Engine::Rigidbody>()});
        }
    }
    _bullets.swap(_nextBullets);
}

void AutoplayPlayer::StartRun() {
    _inRun = true;
    _runStart = Now();
    _current = RunReport{};
    _current.level = Game::Scripts::PlayerData::Instance().PlayerLevel();
    _bullets.clear();
    std::erase_if(_pushables, [](const auto& entry) { return !entry.second.island; });
}

void AutoplayPlayer::EndRun() {
    _inRun = false;
    _current.won = _game.Session()->LevelSuccess();
    _current.seconds = Now() - _runStart;
    _current.coins = Game::Scripts::PlayerData::Instance().GainedCrystals();
    _reports.push_back(_current);
}

void AutoplayPlayer::OnObstacleDestroyed(ObstacleBehaviour*, Engine::Collider* by) {
    Game::Scripts::GameController* game = _game.Game();
    const bool byPlayer = game && game->Player() && by == game->Player()->PlayerCollider();
    if (_inRun && !byPlayer) ++_current.obstaclesDestroyed;
}

} // namespace App
