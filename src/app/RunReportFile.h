#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/RunReport.h"

namespace App {

/// {"runs": [{"level", "result": "won"|"lost", "seconds", "coins", "shots", "obstaclesDestroyed"}...],
/// "won": N, "lost": N}, the runs oldest first.
nlohmann::json RunReportJson(const std::vector<RunReport>& runs);

/// Writes RunReportJson to the file through a temporary file beside it, so that a reader never sees
/// half a report. Returns an empty string when it was written, else one line naming the file and why.
std::string WriteRunReportFile(const std::string& file, const std::vector<RunReport>& runs);

} // namespace App
