#pragma once
#include <string>

#include "platform/json/Json.h"

namespace Engine {

/// The inspectable log of the social and attribution stand-ins: one JSON object a line, appended to
/// "events.jsonl" in the data folder. Main thread only.
class EventLog {
public:
    static constexpr const char* FileName = "events.jsonl";

    /// Appends the record as one line; a failed write is logged as an error naming the file.
    static void Append(const Json& record);
    static std::string FilePath();
};

} // namespace Engine
