/*
 * Builds bounded form requests and judges what comes back in two stages. IsOk looks at the
 * transport and GetServerResult at the body, so an answer of status 200 still fails when its
 * envelope carries a code other than 0.
 */
#include "backend/TovGmHelper.h"

namespace Tovane::GameMaster {

using Engine::Json;

bool TovGmHelper::GetServerResult(std::string_view response, Json& outResult) {
    Json parsed;
    if (!Engine::TryParseJson(response, parsed)) {
        Log.Error("Response CAN NOT be parsed: " + Excerpt(response));
        outResult = nullptr;
        return false;
    }
    const bool isMap = parsed.is_object();
    auto code = isMap ? parsed.find("ServerReturnCode") : parsed.end();
    // Stays -1 when the answer is no map or has no code. The suffix, empty in that case, tells
    // this apart from a code that really is -1.
    int value = -1;
    std::string suffix;
    if (isMap && code != parsed.end()) {
        std::string text = Engine::ToText(*code);
        // A code that does not read as a number is reported as 0, though it is no success.
        if (!Engine::TryParseInt(text, value)) {
            value = 0;
        } else if (value == 0) {
            outResult = std::move(parsed);
            return true;
        }
        suffix = " result[\"ServerReturnCode\"] = " + text;
    }
    Log.Error("Server Error! ServerReturnCode: " + std::to_string(value) + suffix);
    outResult = nullptr;
    return false;
}

std::shared_ptr<Engine::WebRequest> TovGmHelper::Post(std::string url, const Engine::WWWForm& form) {
    auto request = Engine::WebRequest::Post(std::move(url), form);
    request->maxResponseBytes = MaxAnswerBytes;
    return request;
}

std::string TovGmHelper::Excerpt(std::string_view text) {
    constexpr std::size_t shown = 1024;
    return text.size() <= shown ? std::string(text) : std::string(text.substr(0, shown)) + "...";
}

bool TovGmHelper::IsOk(const Engine::WebRequest& request) {
    return request.result() == Engine::WebRequest::Result::Success && request.responseCode() == 200;
}

} // namespace Tovane::GameMaster
