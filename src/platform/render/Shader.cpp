/*
 * Holds the shader state of the process: a table of property names, a sheet of global values and a
 * list of enabled keywords, each created on first use. The global setters and getters turn a name
 * into an id with PropertyToID and then use the sheet. ResetGlobals leaves the name table alone,
 * so ids stored elsewhere stay valid.
 */
#include "platform/render/Shader.h"

#include <algorithm>
#include <deque>
#include <vector>

namespace Engine {
namespace {

// A deque, because appending keeps references to its elements valid, and NameOf hands such
// references out.
std::deque<std::string>& Names() {
    static std::deque<std::string> names;
    return names;
}

PropertySheet& Globals() {
    static PropertySheet sheet;
    return sheet;
}

std::vector<std::string>& Keywords() {
    static std::vector<std::string> keywords;
    return keywords;
}

} // namespace

// The id is the name's position in the table: the first name gets 0, the next 1. An unknown name
// is added, even when a getter asks for it.
int Shader::PropertyToID(std::string_view name) {
    std::deque<std::string>& names = Names();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    names.emplace_back(name);
    return static_cast<int>(names.size() - 1);
}

const std::string& Shader::NameOf(int id) {
    static const std::string unknown;
    const std::deque<std::string>& names = Names();
    // Negative and unassigned ids give the shared empty string.
    return id >= 0 && static_cast<std::size_t>(id) < names.size() ? names[static_cast<std::size_t>(id)]
                                                                  : unknown;
}

void Shader::SetGlobalColor(std::string_view name, Color value) {
    Globals().SetColor(PropertyToID(name), value);
}

void Shader::SetGlobalFloat(std::string_view name, float value) {
    Globals().SetFloat(PropertyToID(name), value);
}

void Shader::SetGlobalInt(std::string_view name, int value) {
    Globals().SetInt(PropertyToID(name), value);
}

void Shader::SetGlobalTexture(std::string_view name, Texture* value) {
    Globals().SetTexture(PropertyToID(name), value);
}

Color Shader::GetGlobalColor(std::string_view name) {
    Color value = Color::black;
    // The default also survives when the name holds a value of another kind.
    Globals().TryGetColor(PropertyToID(name), value);
    return value;
}

float Shader::GetGlobalFloat(std::string_view name) {
    float value = 0.0f;
    Globals().TryGetFloat(PropertyToID(name), value);
    return value;
}

int Shader::GetGlobalInt(std::string_view name) {
    int value = 0;
    Globals().TryGetInt(PropertyToID(name), value);
    return value;
}

Texture* Shader::GetGlobalTexture(std::string_view name) {
    Texture* value = nullptr;
    Globals().TryGetTexture(PropertyToID(name), value);
    return value;
}

const PropertySheet& Shader::globals() {
    return Globals();
}

void Shader::EnableKeyword(std::string_view keyword) {
    // The check keeps each keyword in the list once.
    if (!IsKeywordEnabled(keyword)) Keywords().emplace_back(keyword);
}

void Shader::DisableKeyword(std::string_view keyword) {
    std::vector<std::string>& keywords = Keywords();
    keywords.erase(std::remove(keywords.begin(), keywords.end(), keyword), keywords.end());
}

bool Shader::IsKeywordEnabled(std::string_view keyword) {
    const std::vector<std::string>& keywords = Keywords();
    return std::find(keywords.begin(), keywords.end(), keyword) != keywords.end();
}

void Shader::ResetGlobals() {
    Globals().Clear();
    Keywords().clear();
}

} // namespace Engine
