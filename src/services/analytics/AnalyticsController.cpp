/*
 * Turns upgrades, the first start of play and the end of a game into analytics events, sent
 * through the base class's Report. The first two arrive through subscriptions held between
 * Initialize and Destroy; the last is a direct call with facts from the caller. Other values are
 * read from PlayerData when the event is reported, so its state at that moment decides what is
 * sent.
 */
#include "services/analytics/AnalyticsController.h"

#include "backend/TovGm.h"
#include "core/data/PlayerData.h"
#include "core/upgrades/UpgradeData.h"
#include "platform/math/Mathf.h"

namespace Game::Scripts {
namespace {

int UpgradeLevel(UpgradeType type) {
    PlayerData& data = PlayerData::Instance();
    switch (type) {
    case UpgradeType::FirePower:
        return data.FirePower();
    case UpgradeType::FireRate:
        return data.FireRate();
    case UpgradeType::CoinIncome:
        return data.CoinIncome();
    }
    return 0;
}

} // namespace

AnalyticsController& AnalyticsController::Instance() {
    static AnalyticsController instance;
    return instance;
}

void AnalyticsController::Initialize() {
    TovAnalyticsController::Initialize();
    _statUpgraded = UpgradeData::StatUpgraded.Add(this, &AnalyticsController::OnStatUpgraded);
    _beforeStateChanged =
        GameStateEvents::BeforeGameStateChanged.Add(this, &AnalyticsController::OnBeforeGameStateChanged);
}

void AnalyticsController::Destroy() {
    TovAnalyticsController::Destroy();
    UpgradeData::StatUpgraded.Remove(_statUpgraded);
    GameStateEvents::BeforeGameStateChanged.Remove(_beforeStateChanged);
    // Zeroed so that a repeated Destroy does not pass handles that were already removed.
    _statUpgraded = _beforeStateChanged = 0;
}

void AnalyticsController::OnStatUpgraded(UpgradeType type, int) {
    // Indexed by the enum's numeric value, so the order must match UpgradeType, and a new type
    // needs a name here.
    constexpr const char* names[] = {"PowerUpgrade", "FireRateUpgrade", "CoinUpgrade"};
    const int level = UpgradeLevel(type);
    Report(names[static_cast<int>(type)], {{"levelCategory", Categorize(level, 50, 5)}, {"level", level}});
}

void AnalyticsController::OnBeforeGameStateChanged(GameState from, GameState to) {
    // Entering play from a state other than Idle is not a game start, nor is one after a play has
    // been counted.
    if (from != GameState::Idle || to != GameState::Playing || PlayerData::TotalPlayCount() != 0) return;
    Report("GameStart", {{"IsTovGmInitialized", Tovane::GameMaster::TovGm::IsInitialized() ? "Yes" : "No"}});
}

void AnalyticsController::ReportGameEnd(const GameEndFacts& facts) {
    PlayerData& data = PlayerData::Instance();
    // Rounded before it is categorized so that both fields agree: 9.4 is sent as 9 with "7-9",
    // while the raw value would fall in "10-12".
    const int dragTime = Engine::Mathf::RoundToInt(data.DragTime());
    const bool won = facts.levelSuccess;
    // After a win PlayerLevel is one ahead: completing level 7 leaves 8 there, and 7 is reported.
    Report("GameEnd", {{"gamePlayed", PlayerData::TotalPlayCount()},
                       {"level", data.PlayerLevel() - (won ? 1 : 0)},
                       {"totalCoin", data.PlayerCoin()},
                       {"deathIsland", won ? "None" : facts.deathIsland},
                       {"deathIslandCategory", won ? "None" : std::to_string(facts.deathIslandDifficulty)},
                       {"power", data.FirePower()},
                       {"fireRate", data.FireRate()},
                       {"coin", data.CoinIncome()},
                       {"powerCategory", Categorize(data.FirePower(), 50, 5)},
                       {"fireRateCategory", Categorize(data.FireRate(), 50, 5)},
                       {"coinCategory", Categorize(data.CoinIncome(), 50, 5)},
                       {"levelRepeat", data.LevelRepeat()},
                       {"dragTime", dragTime},
                       {"dragTimeCategory", Categorize(dragTime, 30, 3)},
                       {"coinEarned", data.GainedCrystals()},
                       {"secondChance", facts.secondChance},
                       {"gameEnd", won ? "Win" : "Lose"}});
}

} // namespace Game::Scripts
