/*
 * Names the fault modes, checks requests for them, spoils answer bodies and remembers which path
 * has which fault. The Modes table serves both directions, from mode to name and back. FaultTable
 * locks its mutex in every method, so requests on different threads can share it; it accepts any
 * path, so CheckFault has to come before Set. FaultedBody acts only on the modes that alter a
 * body, leaving the others to its caller.
 */
#include "Faults.h"

#include <algorithm>
#include <array>
#include <utility>

namespace DevBackend {
namespace {

// A new mode needs an entry here and a larger array size. Without an entry it could not be parsed
// and would be shown as "none".
constexpr std::array<std::pair<FaultMode, const char*>, 8> Modes{{
    {FaultMode::Refuse, "refuse"},
    {FaultMode::Delay, "delay"},
    {FaultMode::Http500, "http500"},
    {FaultMode::MalformedJson, "malformed-json"},
    {FaultMode::WrongTypes, "wrong-types"},
    {FaultMode::MissingKeys, "missing-keys"},
    {FaultMode::HugeBody, "huge-body"},
    {FaultMode::None, "none"},
}};

constexpr const char* ResultCodeKey = "ServerReturnCode";

// The keys a fault changes: those the client reads after the result code, or the code when alone.
bool IsChanged(const Engine::Json& answer, const std::string& key) {
    // In {"ServerReturnCode":0,"id":5} only id changes, so the client gets past the code and meets
    // the fault later. In {"ServerReturnCode":0} the code itself changes, or the fault would do
    // nothing.
    return answer.size() == 1 || key != ResultCodeKey;
}

std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names)
        out += (out.empty() ? "" : ", ") + name;
    return out;
}

} // namespace

const std::vector<std::string>& FaultablePaths() {
    // Built once on first use and kept for the program's life, so callers may hold the reference.
    static const std::vector<std::string> paths{
        "initialize",   "performance", "sessionEnd", "watchAd", "updatePlayerAdjustAttributes",
        "getPromotion", "click"};
    return paths;
}

const std::vector<std::string>& FaultModeNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& [mode, name] : Modes)
            out.emplace_back(name);
        return out;
    }();
    return names;
}

const char* FaultModeName(FaultMode mode) {
    for (const auto& [known, name] : Modes)
        if (known == mode) return name;
    return "none";
}

// The match is exact, including case. "none" is a valid name and gives FaultMode::None; only an
// unknown name gives nullopt.
std::optional<FaultMode> ParseFaultMode(std::string_view name) {
    for (const auto& [mode, known] : Modes)
        if (name == known) return mode;
    return std::nullopt;
}

// An empty result means the pair is valid. The path is checked first, so when both are wrong only
// the path is reported.
std::string CheckFault(const std::string& path, const std::string& mode) {
    const auto& paths = FaultablePaths();
    if (std::find(paths.begin(), paths.end(), path) == paths.end())
        return Engine::Json(path).dump() + " is not a path (" + Joined(paths) + ")";
    if (!ParseFaultMode(mode))
        return Engine::Json(mode).dump() + " is not a fault mode (" + Joined(FaultModeNames()) + ")";
    return {};
}

std::string FaultedBody(FaultMode mode, const Engine::Json& answer) {
    Engine::Json changed = answer;
    switch (mode) {
    case FaultMode::MalformedJson: {
        const std::string text = answer.dump();
        // Cutting an object in half loses its closing brace, so the rest cannot parse: {"a":1} has
        // 7 characters and is cut to the first 3, {"a.
        return text.substr(0, text.size() / 2);
    }
    case FaultMode::WrongTypes:
        // Each value is wrapped in a list, so 5 becomes [5]: still valid JSON, but of another type
        // than before.
        for (auto& [key, value] : changed.items())
            if (IsChanged(answer, key)) value = Engine::Json::array({value});
        return changed.dump();
    case FaultMode::MissingKeys:
        // Goes through the untouched answer, because erasing from the object being looped over
        // would invalidate the iterator.
        for (const auto& [key, value] : answer.items())
            if (IsChanged(answer, key)) changed.erase(key);
        return changed.dump();
    case FaultMode::HugeBody: {
        // The added key costs 13 characters besides its filling. For {"a":1} that makes 7 + 13 =
        // 20 used, and the filling brings the body to exactly HugeBodyBytes. The min keeps the
        // unsigned subtraction from wrapping when the answer is already larger.
        const std::size_t used = answer.dump().size() + std::string(",\"padding\":\"\"").size();
        changed["padding"] = std::string(HugeBodyBytes - std::min(used, HugeBodyBytes), 'x');
        return changed.dump();
    }
    case FaultMode::None:
    case FaultMode::Refuse:
    case FaultMode::Delay:
    case FaultMode::Http500:
        break;
    }
    return answer.dump();
}

void FaultTable::Set(const std::string& path, FaultMode mode) {
    std::lock_guard lock(_mutex);
    // None is stored as absence, so Active lists only paths that have a fault.
    if (mode == FaultMode::None)
        _modes.erase(path);
    else
        _modes[path] = mode;
}

FaultMode FaultTable::Get(const std::string& path) const {
    std::lock_guard lock(_mutex);
    const auto found = _modes.find(path);
    return found == _modes.end() ? FaultMode::None : found->second;
}

// Returns a copy made under the lock, so the caller can use it while other threads change the
// table.
std::map<std::string, std::string> FaultTable::Active() const {
    std::lock_guard lock(_mutex);
    std::map<std::string, std::string> out;
    for (const auto& [path, mode] : _modes)
        out[path] = FaultModeName(mode);
    return out;
}

} // namespace DevBackend
