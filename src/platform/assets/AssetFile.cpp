/*
 * Turns a file into a JSON document by reading and then parsing it, and records a failure of
 * either step in the context, where the caller finds the error text.
 */
#include "platform/assets/AssetFile.h"

#include <string>

#include "platform/prefs/DurableFile.h"

namespace Engine::Assets {

bool ReadJsonFile(Json& outDocument, Reflection::ReadContext& context) {
    std::string text, error;
    if (ReadWholeFile(context.file(), text, error) != FileReadResult::Read) {
        context.Fail("", "the file cannot be read");
        return false;
    }
    if (!TryParseJson(text, outDocument, &error)) {
        context.Fail("", error);
        return false;
    }
    return true;
}

} // namespace Engine::Assets
