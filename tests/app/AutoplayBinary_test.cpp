#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "ChildProcess.h"
#include "TempFolder.h"
#include "core/data/GameConfig.h"
#include "core/upgrades/UpgradeData.h"
#include "platform/prefs/PrefsFormat.h"

namespace {

const std::string Game = TOV_GAME_PATH;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// Coins spent on an upgrade that was bought from level 1 up to level.
int SpentUpTo(int level) {
    int spent = 0;
    for (int from = 1; from < level; ++from)
        spent += Game::Scripts::UpgradeData::PriceAt(
            from, Game::Scripts::GameConfig::Instance().UpgradePriceMultiplier);
    return spent;
}

/// The run lines' coins added up; each must be a won run of the next level.
int WonRunsCoins(const std::string& output, int firstLevel, int& runs) {
    const std::regex runLine(R"(run (\d): level (\d+) won in ([0-9.]+) s: (\d+) coins, (\d+) shots)");
    int coins = 0;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (!std::regex_search(line, match, runLine)) continue;
        SCOPED_TRACE(line);
        EXPECT_EQ(firstLevel + runs, std::stoi(match[2]));
        ++runs;
        // A run is a whole level: never a game-over panel counted again as a run of its own.
        EXPECT_GT(std::stod(match[3]), 10.0);
        EXPECT_GT(std::stoi(match[5]), 0);
        coins += std::stoi(match[4]);
    }
    return coins;
}

Engine::PrefMap SavedPrefs(const AppTests::TempFolder& data) {
    Engine::PrefMap saved;
    std::string error;
    EXPECT_TRUE(Engine::DecodePrefs(ReadFile(data.path() + "/prefs.json"), saved, error)) << error;
    return saved;
}

TEST(TovGameAutoplay, EachRunPlaysTheNextLevelAndTheFileHoldsTheProgressOfTheLastAtExit) {
    AppTests::TempFolder data;
    const auto ending = AppTests::RunToEnd(Game, {"--headless", "--levels", "3", "--data-dir", data.path()});
    ASSERT_EQ(0, ending.status) << ending.errors;
    int runs = 0;
    const int coins = WonRunsCoins(ending.output, 1, runs);
    EXPECT_EQ(3, runs) << ending.output;

    Engine::PrefMap saved = SavedPrefs(data);
    EXPECT_EQ(Engine::PrefValue(4), saved["PlayerLevel"]);
    // Once the coins pay for it, the upgrade tutorial has the player buy fire power as far as they go;
    // later coins go to the shop as well.
    EXPECT_EQ(Engine::PrefValue(true), saved["TutorialCompleted"]);
    const int firePower = std::get<int>(saved["UpgradeFirePower"]);
    const int fireRate = std::get<int>(saved["UpgradeFireRate"]);
    EXPECT_GT(firePower, 1);
    EXPECT_EQ(Engine::PrefValue(coins - SpentUpTo(firePower) - SpentUpTo(fireRate)), saved["PlayerCoin"]);
}

TEST(TovGameAutoplay, SavedCoinsAreSpentInTheShopOnFirePowerAndFireRateAlikeBeforeTheRun) {
    AppTests::TempFolder data;
    const int saved = 2000;
    const auto ending = AppTests::RunToEnd(Game, {"--headless", "--start-level", "5", "--start-coins",
                                                  std::to_string(saved), "--data-dir", data.path()});
    ASSERT_EQ(0, ending.status) << ending.errors;
    int runs = 0;
    const int coins = WonRunsCoins(ending.output, 5, runs);

    Engine::PrefMap prefs = SavedPrefs(data);
    const int firePower = std::get<int>(prefs["UpgradeFirePower"]);
    const int fireRate = std::get<int>(prefs["UpgradeFireRate"]);
    EXPECT_LE(std::abs(firePower - fireRate), 1);
    const int left = saved - SpentUpTo(firePower) - SpentUpTo(fireRate);
    ASSERT_GE(left, 0);
    // Bought as far as the coins went: the next level of the lower one was too dear.
    EXPECT_LT(left, Game::Scripts::UpgradeData::PriceAt(
                        std::min(firePower, fireRate),
                        Game::Scripts::GameConfig::Instance().UpgradePriceMultiplier));
    EXPECT_EQ(1, runs) << ending.output;
    EXPECT_EQ(Engine::PrefValue(left + coins), prefs["PlayerCoin"]);
}

} // namespace
