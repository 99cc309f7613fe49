/*
 * Reads typed settings from a JSON file, falling back to the caller's default when a key is absent
 * or its value has the wrong kind. Load parses the file, wraps it in a root section and returns a
 * copied sub-section. The typed readers go through Find, which does the kind check and the
 * logging. Each section carries the file name and its own key path so that messages can point to
 * the exact entry.
 */
#include "platform/services/StandInConfig.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"

namespace Engine {
namespace {

Json ReadFile(const std::string& file) {
    std::error_code error;
    // The error_code overload does not throw; a failed check counts as a missing file and gives
    // the defaults without a message.
    if (!std::filesystem::exists(file, error)) return Json::object();
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    Json parsed;
    if (!in.good() && !in.eof()) {
        Debug::LogError("Stand-in configuration " + file + " could not be read; using the defaults");
        return Json::object();
    }
    if (!TryParseJson(text.str(), parsed) || !parsed.is_object()) {
        Debug::LogError("Stand-in configuration " + file + " is not a JSON object; using the defaults");
        return Json::object();
    }
    return parsed;
}

} // namespace

ConfigSection::ConfigSection(Json values, std::string file, std::string path)
    : _values(std::move(values)), _file(std::move(file)), _path(std::move(path)) {}

// An absent key gives null silently, while a present value of the wrong kind, JSON null included,
// is logged first. The pointer refers into _values, so it must not outlive this section.
const Json* ConfigSection::Find(std::string_view key, bool (Json::*isKind)() const, const char* kind) const {
    if (!_values.is_object()) return nullptr;
    auto found = _values.find(key);
    if (found == _values.end()) return nullptr;
    if (((*found).*isKind)()) return &*found;
    LogError(key, std::string("must be ") + kind);
    return nullptr;
}

double ConfigSection::Number(std::string_view key, double defaultValue) const {
    const Json* value = Find(key, &Json::is_number, "a number");
    return value ? value->get<double>() : defaultValue;
}

int ConfigSection::Integer(std::string_view key, int defaultValue) const {
    const Json* value = Find(key, &Json::is_number_integer, "a whole number");
    return value ? value->get<int>() : defaultValue;
}

bool ConfigSection::Flag(std::string_view key, bool defaultValue) const {
    const Json* value = Find(key, &Json::is_boolean, "true or false");
    return value ? value->get<bool>() : defaultValue;
}

std::string ConfigSection::Text(std::string_view key, std::string_view defaultValue) const {
    const Json* value = Find(key, &Json::is_string, "a text");
    return value ? value->get<std::string>() : std::string(defaultValue);
}

ConfigSection ConfigSection::Section(std::string_view key) const {
    const Json* value = Find(key, &Json::is_object, "an object");
    // The trailing dot lets a key be appended directly: "ads." and "seed" are logged as
    // "ads.seed".
    return ConfigSection(value ? *value : Json::object(), _file, _path + std::string(key) + ".");
}

std::vector<ConfigSection> ConfigSection::List(std::string_view key) const {
    std::vector<ConfigSection> items;
    const Json* value = Find(key, &Json::is_array, "a list");
    if (!value) return items;
    for (std::size_t i = 0; i < value->size(); ++i) {
        // The index is the position in the file, so skipped entries still count: a bad fillRate in
        // the second network is logged under "ads.networks[1].fillRate".
        std::string path = _path + std::string(key) + "[" + std::to_string(i) + "]";
        if (!(*value)[i].is_object()) {
            Debug::LogError(_file + ": " + path + " must be an object; it is left out");
            continue;
        }
        items.emplace_back((*value)[i], _file, path + ".");
    }
    return items;
}

bool ConfigSection::Has(std::string_view key) const {
    return _values.is_object() && _values.contains(key);
}

void ConfigSection::LogError(std::string_view key, std::string_view problem) const {
    Debug::LogError(_file + ": " + _path + std::string(key) + " " + std::string(problem) +
                    "; using the default");
}

Json ConfigSection::Raw(std::string_view key) const {
    // Has goes first because operator[] on a const object requires the key to exist.
    return Has(key) ? _values[std::string(key)] : Json();
}

std::string StandInConfig::FilePath() {
    return Application::persistentDataPath() + "/" + FileName;
}

// Parses the file on every call, so a later Load sees edits, while sections already handed out
// keep their old values.
ConfigSection StandInConfig::Load(std::string_view section) {
    const std::string file = FilePath();
    ConfigSection root(ReadFile(file), file, "");
    return root.Section(section);
}

} // namespace Engine
