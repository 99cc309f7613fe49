#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/json/Json.h"
#include "platform/net/WWWForm.h"
#include "platform/net/WebRequest.h"
#include "runtime/logging/TovLog.h"

namespace Tovane::GameMaster {

/// The backend's request conventions and its answer envelope.
class TovGmHelper {
public:
    /// Level Debug.
    static inline Logging::TovLog Log{"TovGmHelper", Logging::DebugLevels::Debug};

    /// A backend answer larger than this is refused (DataProcessingError), so a runaway body can
    /// neither fill memory nor be stored.
    static constexpr std::size_t MaxAnswerBytes = 1024 * 1024;

    /// Decodes an answer envelope: true, with outResult the decoded map, when the text is a JSON map
    /// whose "ServerReturnCode" reads as the 32-bit integer 0 (a number or a numeric text). Otherwise
    /// logs "Server Error! ServerReturnCode: {code}..." or "Response CAN NOT be parsed: {text}" and
    /// returns false with outResult null.
    [[nodiscard]] static bool GetServerResult(std::string_view response, Engine::Json& outResult);

    /// A form POST to the url under the conventions (never chunked, no 100-continue, no other
    /// headers), its answer bounded by MaxAnswerBytes. Not sent yet.
    static std::shared_ptr<Engine::WebRequest> Post(std::string url, const Engine::WWWForm& form);
    /// The backend's text as it is logged: the first 1024 bytes, then "..." when there were more.
    static std::string Excerpt(std::string_view text);
    /// Whether the request ended with an answer of status 200 that was kept whole.
    static bool IsOk(const Engine::WebRequest& request);
};

} // namespace Tovane::GameMaster
