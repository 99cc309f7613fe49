/*
 * Builds the JSON summary of the runs and stores it in two steps: the text goes to a sibling file,
 * which takes the requested name once it has been written in full. A failed stream or rename comes
 * back as text.
 */
#include "app/RunReportFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "app/Quoted.h"

namespace App {

nlohmann::json RunReportJson(const std::vector<RunReport>& runs) {
    nlohmann::json records = nlohmann::json::array();
    int won = 0;
    for (const RunReport& run : runs) {
        won += run.won ? 1 : 0;
        records.push_back({{"level", run.level},
                           {"result", run.won ? "won" : "lost"},
                           {"seconds", run.seconds},
                           {"coins", run.coins},
                           {"shots", run.shots},
                           {"obstaclesDestroyed", run.obstaclesDestroyed}});
    }
    // Five runs with three won give lost 2; no runs give an empty list and two zeros.
    return {{"runs", records}, {"won", won}, {"lost", static_cast<int>(runs.size()) - won}};
}

std::string WriteRunReportFile(const std::string& file, const std::vector<RunReport>& runs) {
    const std::string partial = file + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << RunReportJson(runs).dump(2) << '\n';
        // Brings a late write error into the stream's state before the test below.
        out.flush();
        if (!out) return "report " + Quoted(file) + " cannot be written: " + std::strerror(errno);
    }
    std::error_code error;
    std::filesystem::rename(partial, file, error);
    if (!error) return {};
    // A separate code, so that the removal does not overwrite the rename's reason.
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);
    return "report " + Quoted(file) + " cannot be written: " + error.message();
}

} // namespace App
