/*
 * Parses the JSON forms of a reference into a ReferenceSpec, joins a path back to text, and
 * records read errors. Strings and the "path" member of an asset reference share SplitPath, so
 * both accept an optional component type after a colon.
 */
#include "platform/reflection/ReadContext.h"

namespace Engine::Reflection {
namespace {

// Splits at the last colon: "Room/Door:Hinge" gives path "Room/Door" and type "Hinge". With no
// colon the type stays empty, and "Door:" is an error.
bool SplitPath(std::string_view text, ReferenceSpec& out, std::string& outError) {
    std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos) {
        out.objectPath = std::string(text);
        return true;
    }
    out.objectPath = std::string(text.substr(0, colon));
    out.typeName = std::string(text.substr(colon + 1));
    if (out.typeName.empty()) outError = "a component type name is missing after ':'";
    return !out.typeName.empty();
}

const char* const kExpected = "expected a reference: a path, {\"asset\": path} or null";

} // namespace

bool ParseReference(const Json& value, ReferenceSpec& out, std::string& outError) {
    // Clears leftovers from an earlier use, as SplitPath does not touch typeName when there is no
    // colon.
    out = {};
    if (value.is_string()) return SplitPath(value.get_ref<const std::string&>(), out, outError);
    if (value.is_object()) {
        auto asset = value.find("asset");
        if (asset == value.end() || !asset->is_string() || asset->get_ref<const std::string&>().empty()) {
            outError = kExpected;
            return false;
        }
        for (auto it = value.begin(); it != value.end(); ++it)
            if (it.key() != "asset" && it.key() != "path") {
                outError = "unknown key '" + it.key() + "' in an asset reference";
                return false;
            }
        out.asset = asset->get<std::string>();
        if (auto path = value.find("path"); path != value.end()) {
            if (!path->is_string()) {
                outError = "expected a path string";
                return false;
            }
            return SplitPath(path->get_ref<const std::string&>(), out, outError);
        }
        return true;
    }
    // Null ends up here too, so a caller that allows it must test for it first.
    outError = kExpected;
    return false;
}

std::string JoinPath(const std::string& objectPath, const std::string& typeName) {
    return typeName.empty() ? objectPath : objectPath + ":" + typeName;
}

void ReadContext::Fail(std::string_view place, std::string_view message) {
    // Keeps the first error, since later ones are often just consequences of it. File "a.json",
    // place "layer" and message "bad" give "a.json: layer: bad".
    if (failed()) return;
    _error = _file;
    _error += ": ";
    if (!place.empty()) {
        _error += place;
        _error += ": ";
    }
    _error += message;
}

} // namespace Engine::Reflection
