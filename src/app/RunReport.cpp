/*
 * Formats a run as one line of text, its seconds rounded to one decimal.
 */
#include "app/RunReport.h"

#include <cstdio>

namespace App {

std::string RunReport::Line() const {
    // snprintf cuts longer text at 159 characters.
    char line[160];
    std::snprintf(line, sizeof line, "level %d %s in %.1f s: %d coins, %d shots, %d obstacles destroyed",
                  level, won ? "won" : "lost", seconds, coins, shots, obstaclesDestroyed);
    return line;
}

} // namespace App
