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

TEST(TovGameAutoplay, EachRunPlaysTheNextLevelAndTheFileHoldsTheProgressOfTheLastAtExit) {
    AppTests::TempFolder data;
    const auto ending = AppTests::RunToEnd(Game, {"--headless", "--levels", "3", "--data-dir", data.path()});
    ASSERT_EQ(0, ending.status) << ending.errors;
    const std::regex runLine(R"(run (\d): level (\d+) won in ([0-9.]+) s: (\d+) coins, (\d+) shots)");
    int runs = 0;
    int coins = 0;
    std::istringstream lines(ending.output);
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (!std::regex_search(line, match, runLine)) continue;
        SCOPED_TRACE(line);
        ++runs;
        EXPECT_EQ(runs, std::stoi(match[2]));
        // A run is a whole level: never a game-over panel counted again as a run of its own.
        EXPECT_GT(std::stod(match[3]), 10.0);
        EXPECT_GT(std::stoi(match[5]), 0);
        coins += std::stoi(match[4]);
    }
    EXPECT_EQ(3, runs) << ending.output;

    Engine::PrefMap saved;
    std::string error;
    ASSERT_TRUE(Engine::DecodePrefs(ReadFile(data.path() + "/prefs.json"), saved, error)) << error;
    EXPECT_EQ(Engine::PrefValue(4), saved["PlayerLevel"]);
    // Once the coins pay for it, the upgrade tutorial has the player buy fire power as far as they go.
    EXPECT_EQ(Engine::PrefValue(true), saved["TutorialCompleted"]);
    const int firePower = std::get<int>(saved["UpgradeFirePower"]);
    EXPECT_GT(firePower, 1);
    int spent = 0;
    for (int level = 1; level < firePower; ++level)
        spent += Game::Scripts::UpgradeData::PriceAt(
            level, Game::Scripts::GameConfig::Instance().UpgradePriceMultiplier);
    EXPECT_EQ(Engine::PrefValue(coins - spent), saved["PlayerCoin"]);
}

} // namespace
