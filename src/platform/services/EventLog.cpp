/*
 * Appends records to a shared log file, opening and closing it on each call so no stream is kept
 * between records.
 */
#include "platform/services/EventLog.h"

#include <fstream>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"

namespace Engine {

std::string EventLog::FilePath() {
    return Application::persistentDataPath() + "/" + FileName;
}

void EventLog::Append(const Json& record) {
    const std::string file = FilePath();
    std::ofstream out(file, std::ios::binary | std::ios::app);
    out << record.dump() << '\n';
    out.flush();
    // Checked after the flush, so a failed open and a failed write both end here.
    if (!out) Debug::LogError("Events log " + file + " could not be written");
}

} // namespace Engine
