#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/Json.h"

namespace Engine {

/// One section of the stand-ins' configuration file. A value of the wrong kind is logged as an
/// error naming the file and the key, and the default is used.
class ConfigSection {
public:
    ConfigSection(Json values, std::string file, std::string path);

    double Number(std::string_view key, double defaultValue) const;
    int Integer(std::string_view key, int defaultValue) const;
    bool Flag(std::string_view key, bool defaultValue) const;
    std::string Text(std::string_view key, std::string_view defaultValue) const;
    /// The sub-section under key (empty when absent or not an object).
    ConfigSection Section(std::string_view key) const;
    /// The objects of the list under key; null when absent, empty after an error when it is no list.
    std::vector<ConfigSection> List(std::string_view key) const;
    bool Has(std::string_view key) const;
    /// The value under key as it stands in the file; null when absent.
    Json Raw(std::string_view key) const;
    /// Logs "<file>: <path.key> <problem>; using the default" as an error.
    void LogError(std::string_view key, std::string_view problem) const;

private:
    const Json* Find(std::string_view key, bool (Json::*isKind)() const, const char* kind) const;
    Json _values;
    std::string _file;
    std::string _path;
};

/// The desktop stand-ins' settings: one JSON file, "services.json" in the data folder, with a section
/// per stand-in ("ads", "attribution", "social", "android", "rating"). A missing file means defaults;
/// a file that does not parse is logged as an error naming it, and the defaults apply.
class StandInConfig {
public:
    static constexpr const char* FileName = "services.json";

    /// Reads the file of the data folder now.
    static ConfigSection Load(std::string_view section);
    /// The full path of the file in the data folder.
    static std::string FilePath();
};

} // namespace Engine
