#include "platform/assets/AssetFile.h"

#include <fstream>
#include <sstream>

namespace Engine::Assets {

bool ReadJsonFile(Json& outDocument, Reflection::ReadContext& context) {
    std::ifstream in(context.file(), std::ios::binary);
    std::ostringstream text;
    if (!in || !(text << in.rdbuf())) {
        context.Fail("", "the file cannot be read");
        return false;
    }
    try {
        outDocument = Json::parse(std::move(text).str());
    } catch (const Json::parse_error& error) {
        std::string what = error.what();
        std::size_t at = what.find("line ");
        context.Fail("", at == std::string::npos ? what : what.substr(at));
        return false;
    }
    return true;
}

} // namespace Engine::Assets
