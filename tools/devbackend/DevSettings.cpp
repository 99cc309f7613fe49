/*
 * Turns the JSON settings file into a DevSettings, or throws a SettingsError at the first problem
 * found. LoadSettings parses the file, wraps its root in an ObjectReader and hands that to one
 * function per section. These wrap their nested object in a reader of their own, so each message
 * can name the exact place. Readers hold references to the file name and the JSON, so both must
 * outlive them.
 */
#include "DevSettings.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>

namespace DevBackend {
namespace {

// Checks one JSON object of the file; every message starts with the file and the object's place.
class ObjectReader {
public:
    // The place opens the messages: with "promotions[0]", a bad video reads "dev.json:
    // promotions[0].video is not a string".
    ObjectReader(const std::string& file, std::string place, const Engine::Json& object)
        : _file(file), _place(std::move(place)), _object(object) {
        // Checked at construction so that the other methods can look up keys without testing the
        // type again.
        if (!_object.is_object()) Fail("is not an object");
    }

    // Turns a misspelled key into an error: an optional one would otherwise just count as absent.
    // Dumping the key as JSON quotes and escapes it for the message.
    void AllowOnly(std::initializer_list<const char*> keys) const {
        for (const auto& item : _object.items()) {
            const std::string& key = item.key();
            if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; }))
                throw SettingsError(_file + ": unknown key " + Engine::Json(key).dump() + " in " + _place);
        }
    }

    // The pointer leads into the parsed JSON and lives only as long as that does. A key whose
    // value is null is found, so null from here means the key is absent.
    const Engine::Json* Find(const char* key) const {
        const auto found = _object.find(key);
        return found == _object.end() ? nullptr : &*found;
    }

    const Engine::Json& Require(const char* key) const {
        if (const Engine::Json* value = Find(key)) return *value;
        throw SettingsError(_file + ": " + _place + " has no " + Engine::Json(key).dump());
    }

    std::string String(const char* key) const {
        const Engine::Json& value = Require(key);
        if (!value.is_string()) Fail(key, "is not a string");
        return value.get<std::string>();
    }

    // Only an absent key gives nullopt; a key that is present with null or a number fails in
    // String.
    std::optional<std::string> OptionalString(const char* key) const {
        if (!Find(key)) return std::nullopt;
        return String(key);
    }

    [[noreturn]] void Fail(const std::string& what) const {
        throw SettingsError(_file + ": " + _place + " " + what);
    }
    [[noreturn]] void Fail(const char* key, const std::string& what) const {
        throw SettingsError(_file + ": " + _place + "." + key + " " + what);
    }

private:
    const std::string& _file;
    std::string _place;
    const Engine::Json& _object;
};

Engine::Json ParseFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw SettingsError(file + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    Engine::Json parsed;
    std::string error;
    if (!Engine::TryParseJson(text.str(), parsed, &error)) throw SettingsError(file + ": not JSON: " + error);
    return parsed;
}

Engine::Json ReadRemoteSettings(const std::string& file, const ObjectReader& root) {
    const Engine::Json& settings = root.Require("settings");
    // Building the reader first rejects a section that is not an object before the loop below goes
    // through its items.
    const ObjectReader reader(file, "settings", settings);
    // Key names are free here, unlike in the other sections; only the values are limited. A null,
    // a list or a nested object is refused, which keeps the map flat.
    for (const auto& [key, value] : settings.items())
        if (!value.is_string() && !value.is_number() && !value.is_boolean())
            reader.Fail(key.c_str(), "is not a string, number or bool");
    return settings;
}

// The section must exist, but each of its keys may be left out. The JSON is returned as it was
// read, so absent keys stay absent instead of getting defaults.
Engine::Json ReadGameSettings(const std::string& file, const ObjectReader& root) {
    const Engine::Json& gameSettings = root.Require("gameSettings");
    const ObjectReader reader(file, "gameSettings", gameSettings);
    reader.AllowOnly({"facebookId", "adjustFirstOpenEvent", "minClientVersion", "appStoreId"});
    for (const char* key : {"facebookId", "adjustFirstOpenEvent", "appStoreId"})
        if (reader.Find(key)) (void)reader.String(key);
    if (const Engine::Json* version = reader.Find("minClientVersion"); version && !version->is_number())
        reader.Fail("minClientVersion", "is not a number");
    return gameSettings;
}

Promotion ReadPromotion(const std::string& file, const Engine::Json& entry, std::size_t index) {
    const ObjectReader reader(file, "promotions[" + std::to_string(index) + "]", entry);
    reader.AllowOnly({"id", "gameId", "gameName", "storeUrl", "video"});
    // All five keys are required. The path stays empty until the file name has been checked.
    Promotion promotion{reader.String("id"),       reader.String("gameId"), reader.String("gameName"),
                        reader.String("storeUrl"), reader.String("video"),  {}};
    // A path equals its own filename() only when it has no folder part: "a/b.mp4" gives "b.mp4"
    // and is refused. "." and ".." do equal theirs, so they are tested by name.
    const std::filesystem::path name(promotion.videoFile);
    // Only a plain name: the file is served by that name and must stay beside the settings.
    if (promotion.videoFile.empty() || name.filename() != name || name == "." || name == "..")
        reader.Fail("video", Engine::Json(promotion.videoFile).dump() + " is not a plain file name");
    // With "dev/settings.json" and "clip.mp4" this is "dev/clip.mp4". A settings file given
    // without a folder has an empty parent, which leaves the bare name, relative to the working
    // directory.
    const std::filesystem::path path = std::filesystem::path(file).parent_path() / name;
    if (!std::filesystem::is_regular_file(path)) reader.Fail("video", path.string() + " is not a file");
    promotion.videoPath = path.string();
    return promotion;
}

} // namespace

// The pointer leads into the promotions list and ends with it. When two promotions share a video,
// the first is returned.
const Promotion* DevSettings::FindByVideo(const std::string& fileName) const {
    const auto found = std::find_if(promotions.begin(), promotions.end(), [&](const Promotion& promotion) {
        return promotion.videoFile == fileName;
    });
    return found == promotions.end() ? nullptr : &*found;
}

// Only "settings" and "gameSettings" are required. Absent optional keys leave their fields empty,
// and a missing promotions list counts as one with no entries.
DevSettings LoadSettings(const std::string& file) {
    const Engine::Json parsed = ParseFile(file);
    const ObjectReader root(file, "the top level", parsed);
    root.AllowOnly({"settings", "gameSettings", "qualitySetting", "abTestId", "abTestGroup", "promotions"});
    DevSettings out;
    out.settings = ReadRemoteSettings(file, root);
    out.gameSettings = ReadGameSettings(file, root);
    if (const Engine::Json* quality = root.Find("qualitySetting")) {
        std::int64_t level = 0;
        if (!Engine::TryGetLong(*quality, level)) root.Fail("qualitySetting", "is not an integer");
        out.qualitySetting = level;
    }
    out.abTestId = root.OptionalString("abTestId");
    out.abTestGroup = root.OptionalString("abTestGroup");
    if (const Engine::Json* promotions = root.Find("promotions")) {
        if (!promotions->is_array()) root.Fail("promotions", "is not a list");
        // The index is passed on only for messages and counts from 0, so a fault in the second
        // promotion is reported at promotions[1].
        for (std::size_t i = 0; i < promotions->size(); ++i)
            out.promotions.push_back(ReadPromotion(file, (*promotions)[i], i));
    }
    return out;
}

} // namespace DevBackend
