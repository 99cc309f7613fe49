/*
 * Builds an AttributionRecord from the SDK's JSON answer, passing each field through TextField so
 * that wrong content yields an empty string instead of an exception.
 */
#include "services/attribution/AttributionRecord.h"

#include "platform/core/Debug.h"

namespace Tovane::Services {
namespace {

std::string TextField(const Engine::Json& answer, const char* key) {
    if (!answer.is_object()) return {};
    auto found = answer.find(key);
    // A missing key and a JSON null are both ordinary and stay silent; only a value of another
    // type is logged, such as the number 7 under "campaign".
    if (found == answer.end() || found->is_null()) return {};
    if (found->is_string()) return found->get<std::string>();
    Engine::Debug::LogError(std::string("Attribution field ") + key + " is not text: " + found->dump() +
                            "; it is left empty");
    return {};
}

} // namespace

AttributionRecord AttributionRecord::FromJson(const Engine::Json& answer) {
    // Logged once here, because TextField returns empty for a non-map without a message; the
    // result is then a record with all fields empty.
    if (!answer.is_object()) Engine::Debug::LogError("Attribution answer is not a map: " + answer.dump());
    return AttributionRecord{TextField(answer, "trackerName"), TextField(answer, "adgroup"),
                             TextField(answer, "adid"),        TextField(answer, "campaign"),
                             TextField(answer, "clickLabel"),  TextField(answer, "creative"),
                             TextField(answer, "network"),     TextField(answer, "trackerToken")};
}

} // namespace Tovane::Services
