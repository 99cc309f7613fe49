/*
 * Declares the game's stats and gives typed access to them. The constructor only fills two
 * dictionaries; TovGmPlayerStats later hands them to TempStats and PlayerStats, and the accessors
 * then work on those registries by key, not on the dictionaries. A few getters go through cached
 * readers instead, while their setters still write to the registry. Any call to an accessor
 * therefore has to wait until that initialization has run.
 */
#include "core/data/PlayerData.h"

#include <limits>
#include <memory>

#include "core/stats/BoolStat.h"
#include "core/stats/DateStat.h"
#include "core/stats/PlayerStats.h"
#include "core/stats/RangedStats.h"
#include "core/stats/StatKeys.h"
#include "core/stats/StringStat.h"
#include "core/stats/TempStats.h"

namespace Game::Scripts {
namespace {

using namespace Tovane::Plugins::TovStats;
using namespace Tovane::Plugins::TovStats::Models;

constexpr int IntMax = std::numeric_limits<int>::max();
constexpr float FloatMax = std::numeric_limits<float>::max();
// This is 2 to the 31st. A float cannot hold 2147483647 exactly and would round it to this value,
// so the bound is written out in its rounded form.
constexpr float IntRangeAsFloat = 2147483648.0f;

std::unique_ptr<PlayerData>& Slot() {
    static std::unique_ptr<PlayerData> instance;
    return instance;
}

// Numeric stats take minimum, maximum and default, in that order. The kind chosen here agrees with
// the type the accessors request, such as FloatStat with Get<float> for HitPointModifier, so
// change both together.
void DeclarePersistent(StatDictionary& stats) {
    // One clock reading serves both dates, so their defaults are identical to the tick.
    std::int64_t now = Engine::DateTime::UtcNow().Ticks();
    stats.Add(StatKeys::AdjustIdKey, std::make_shared<StringStat>(""));
    // Starts true, but TovPlayerData::Load sets it to false on a first launch.
    stats.Add(StatKeys::AdjustIdUpdated, std::make_shared<BoolStat>(true));
    // The default of true is what marks a new player; Load clears it after taking its copy.
    stats.Add(StatKeys::IsFirstSession, std::make_shared<BoolStat>(true));
    stats.Add(StatKeys::LastActiveAt, std::make_shared<DateStat>(now));
    // The default is only provisional, because Load stores the launch time again on a first
    // launch.
    stats.Add(StatKeys::InitialLaunchTime, std::make_shared<DateStat>(now));
    stats.Add(StatKeys::TotalPlayCount, std::make_shared<IntStat>(0, IntMax, 0));
    stats.Add(StatKeys::TotalInterstitialCount, std::make_shared<IntStat>(0, IntMax, 0));
    stats.Add(StatKeys::InputSurfaceDistance, std::make_shared<IntStat>(0, IntMax, 25));
    stats.Add(StatKeys::PlayerBulletArc, std::make_shared<FloatStat>(0.0f, FloatMax, 2.0f));
    stats.Add(StatKeys::PlayerCoin, std::make_shared<IntStat>(0, IntMax, 0));
    // The three upgrade stats and PlayerLevel have 1 as both minimum and default, unlike the
    // counters, which begin at 0.
    stats.Add(StatKeys::UpgradeCoinIncome, std::make_shared<IntStat>(1, IntMax, 1));
    stats.Add(StatKeys::UpgradeFireRate, std::make_shared<IntStat>(1, IntMax, 1));
    stats.Add(StatKeys::UpgradeFirePower, std::make_shared<IntStat>(1, IntMax, 1));
    stats.Add(StatKeys::PlayerScore, std::make_shared<IntStat>(0, IntMax, 0));
    stats.Add(StatKeys::HighScore, std::make_shared<IntStat>(0, IntMax, 0));
    stats.Add(StatKeys::PlayerLevel, std::make_shared<IntStat>(1, IntMax, 1));
    stats.Add(StatKeys::Sound, std::make_shared<BoolStat>(true));
    stats.Add(StatKeys::Vibration, std::make_shared<BoolStat>(true));
    stats.Add(StatKeys::HitPointModifier, std::make_shared<FloatStat>(0.0f, IntRangeAsFloat, 1.0f));
    // The minimum and default are both -1, which keeps the initial state distinct from a stored 0.
    // No other integer stat here admits a negative value.
    stats.Add(StatKeys::LevelRepeat, std::make_shared<IntStat>(-1, IntMax, -1));
    stats.Add(StatKeys::TutorialCompleted, std::make_shared<BoolStat>(false));
    stats.Add(StatKeys::RedundantObstacleRewardCoefficient,
              std::make_shared<FloatStat>(0.0f, IntRangeAsFloat, 1.0f));
}

void DeclareTemporary(StatDictionary& stats) {
    // The 10 equals the built-in default of GameConfig::DefaultMovementSpeed but is not linked to
    // it; changing either one, or receiving a remote value, leaves the other as it is.
    stats.Add(StatKeys::PlayerMovementSpeed, std::make_shared<FloatStat>(0.0f, IntRangeAsFloat, 10.0f));
    stats.Add(StatKeys::DragTime, std::make_shared<FloatStat>(0.0f, FloatMax, 0.0f));
    stats.Add(StatKeys::GainedCrystals, std::make_shared<IntStat>(0, IntMax, 0));
}

} // namespace

PlayerData& PlayerData::Instance() {
    // Uses reset with new because the constructor is private and std::make_unique could not call
    // it.
    if (!Slot()) Slot().reset(new PlayerData());
    return *Slot();
}

// The cached readers receive only their keys here. No stat value is read during construction, so
// the object can be made before the registries are up, which TovGmPlayerStats relies on when it
// fetches the dictionaries from Instance.
PlayerData::PlayerData()
    : _sound(StatKeys::Sound), _inputSurfaceDistance(StatKeys::InputSurfaceDistance),
      _playerLevel(StatKeys::PlayerLevel), _fireRate(StatKeys::UpgradeFireRate),
      _firePower(StatKeys::UpgradeFirePower), _playerMovementSpeed(StatKeys::PlayerMovementSpeed) {
    DeclarePersistent(Stats);
    DeclareTemporary(TmpStats);
}

const Engine::ResetAfterEachEngine PlayerData::_resetAfterEachEngine(&PlayerData::Reset);

// Destroys the dictionaries and cached readers together. The next Instance call declares
// everything again, with fresh date defaults.
void PlayerData::Reset() {
    Slot().reset();
}

// clang-format off
bool PlayerData::TutorialCompleted() const { return PlayerStats::Get<bool>(StatKeys::TutorialCompleted); }
void PlayerData::SetTutorialCompleted(bool value) { PlayerStats::Set<bool>(StatKeys::TutorialCompleted, value); }
float PlayerData::HitPointModifier() const { return PlayerStats::Get<float>(StatKeys::HitPointModifier); }
void PlayerData::SetHitPointModifier(float value) { PlayerStats::Set<float>(StatKeys::HitPointModifier, value); }
// Reads through the cached member, whereas SetSound writes to PlayerStats by key and does not
// touch that member. The other cached persistent stats follow the same split.
bool PlayerData::Sound() const { return _sound.Value(); }
void PlayerData::SetSound(bool value) { PlayerStats::Set<bool>(StatKeys::Sound, value); }
bool PlayerData::Vibration() const { return PlayerStats::Get<bool>(StatKeys::Vibration); }
void PlayerData::SetVibration(bool value) { PlayerStats::Set<bool>(StatKeys::Vibration, value); }
float PlayerData::PlayerBulletArc() const { return PlayerStats::Get<float>(StatKeys::PlayerBulletArc); }
void PlayerData::SetPlayerBulletArc(float value) { PlayerStats::Set<float>(StatKeys::PlayerBulletArc, value); }
int PlayerData::InputSurfaceDistance() const { return _inputSurfaceDistance.Value(); }
void PlayerData::SetInputSurfaceDistance(int value) { PlayerStats::Set<int>(StatKeys::InputSurfaceDistance, value); }
int PlayerData::PlayerCoin() const { return PlayerStats::Get<int>(StatKeys::PlayerCoin); }
void PlayerData::SetPlayerCoin(int value) { PlayerStats::Set<int>(StatKeys::PlayerCoin, value); }
int PlayerData::PlayerScore() const { return PlayerStats::Get<int>(StatKeys::PlayerScore); }
void PlayerData::SetPlayerScore(int value) { PlayerStats::Set<int>(StatKeys::PlayerScore, value); }
int PlayerData::HighScore() const { return PlayerStats::Get<int>(StatKeys::HighScore); }
void PlayerData::SetHighScore(int value) { PlayerStats::Set<int>(StatKeys::HighScore, value); }
int PlayerData::PlayerLevel() const { return _playerLevel.Value(); }
void PlayerData::SetPlayerLevel(int value) { PlayerStats::Set<int>(StatKeys::PlayerLevel, value); }
int PlayerData::LevelRepeat() const { return PlayerStats::Get<int>(StatKeys::LevelRepeat); }
void PlayerData::SetLevelRepeat(int value) { PlayerStats::Set<int>(StatKeys::LevelRepeat, value); }
int PlayerData::CoinIncome() const { return PlayerStats::Get<int>(StatKeys::UpgradeCoinIncome); }
void PlayerData::SetCoinIncome(int value) { PlayerStats::Set<int>(StatKeys::UpgradeCoinIncome, value); }
int PlayerData::FireRate() const { return _fireRate.Value(); }
void PlayerData::SetFireRate(int value) { PlayerStats::Set<int>(StatKeys::UpgradeFireRate, value); }
int PlayerData::FirePower() const { return _firePower.Value(); }
void PlayerData::SetFirePower(int value) { PlayerStats::Set<int>(StatKeys::UpgradeFirePower, value); }
// The accessors from here down use TempStats. Their keys are declared only in TmpStats, so moving
// one to PlayerStats also means moving its declaration.
int PlayerData::GainedCrystals() const { return TempStats::Get<int>(StatKeys::GainedCrystals); }
void PlayerData::SetGainedCrystals(int value) { TempStats::Set<int>(StatKeys::GainedCrystals, value); }
float PlayerData::PlayerMovementSpeed() const { return _playerMovementSpeed.Value(); }
void PlayerData::SetPlayerMovementSpeed(float value) { TempStats::Set<float>(StatKeys::PlayerMovementSpeed, value); }
float PlayerData::DragTime() const { return TempStats::Get<float>(StatKeys::DragTime); }
void PlayerData::SetDragTime(float value) { TempStats::Set<float>(StatKeys::DragTime, value); }
// clang-format on

} // namespace Game::Scripts
