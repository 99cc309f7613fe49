#pragma once
#include <string>

#include "platform/json/Json.h"
#include "platform/reflection/ReadContext.h"

namespace Engine::Assets {

/// Reads and parses the context's file. False, with the failure in the context ("the file cannot
/// be read", or the parser's "line 3, column 7: ..."), when that fails.
[[nodiscard]] bool ReadJsonFile(Json& outDocument, Reflection::ReadContext& context);

} // namespace Engine::Assets
