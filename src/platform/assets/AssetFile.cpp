#include "platform/assets/AssetFile.h"

#include <fstream>
#include <sstream>
#include <string>

namespace Engine::Assets {

bool ReadJsonFile(Json& outDocument, Reflection::ReadContext& context) {
    std::ifstream in(context.file(), std::ios::binary);
    std::ostringstream text;
    if (!in || !(text << in.rdbuf())) {
        context.Fail("", "the file cannot be read");
        return false;
    }
    const std::string content = std::move(text).str();
    if (NestsTooDeep(content)) {
        context.Fail("", "nested deeper than " + std::to_string(MaxJsonDepth) + " levels");
        return false;
    }
    try {
        outDocument = Json::parse(content);
    } catch (const Json::exception& error) { // a syntax error, or a number out of range
        // "[json.exception.parse_error.101] parse error at line 1, column 27: ..." from "line" on, or
        // what follows the bracketed prefix.
        std::string what = error.what();
        std::size_t at = what.find("line ");
        if (at == std::string::npos) {
            at = what.find("] ");
            at = at == std::string::npos ? 0 : at + 2;
        }
        context.Fail("", what.substr(at));
        return false;
    }
    return true;
}

} // namespace Engine::Assets
