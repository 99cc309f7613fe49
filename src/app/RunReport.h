#pragma once
#include <string>

namespace App {

/// One run as the autoplay player saw it.
struct RunReport {
    int level = 0;
    /// Reached the level end.
    bool won = false;
    /// Simulated seconds from the start of the run to its end (the level end or the last death).
    double seconds = 0;
    /// Coins the run gained.
    int coins = 0;
    int shots = 0;
    int obstaclesDestroyed = 0;

    /// "level 3 won in 24.1 s: 118 coins, 61 shots, 9 obstacles destroyed".
    std::string Line() const;
};

} // namespace App
