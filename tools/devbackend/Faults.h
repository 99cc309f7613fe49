#pragma once
#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/Json.h"

namespace DevBackend {

/// Ways one protocol path can be made to fail.
enum class FaultMode {
    None,
    /// Reads the request, then closes the connection without a byte of answer; nothing is stored.
    Refuse,
    /// Waits the delay (--delay), then does its work and answers as usual.
    Delay,
    /// Answers HTTP 500 without doing its work.
    Http500,
    /// Does its work and sends the first half of the answer's JSON text.
    MalformedJson,
    /// Does its work and wraps each value the client reads in a one-element list (0 becomes [0]):
    /// every key but ServerReturnCode, or ServerReturnCode itself when the answer has no other key.
    WrongTypes,
    /// Does its work and drops every key but ServerReturnCode, or ServerReturnCode itself when the
    /// answer has no other key.
    MissingKeys,
    /// Does its work and pads the answer with a "padding" string to HugeBodyBytes.
    HugeBody,
};

/// Twice the game's default largest answer (4 MiB).
constexpr std::size_t HugeBodyBytes = 8 * 1024 * 1024;

/// The names of the paths faults apply to: "initialize", "performance", "sessionEnd", "watchAd",
/// "updatePlayerAdjustAttributes", "getPromotion", "click".
const std::vector<std::string>& FaultablePaths();
/// "refuse", "delay", "http500", "malformed-json", "wrong-types", "missing-keys", "huge-body", "none".
const std::vector<std::string>& FaultModeNames();

const char* FaultModeName(FaultMode mode);
std::optional<FaultMode> ParseFaultMode(std::string_view name);

/// Checks a path name and a mode name; empty when both are usable, else one line naming the one at fault.
std::string CheckFault(const std::string& path, const std::string& mode);

/// The answer text a body fault (malformed JSON, wrong types, missing keys, huge body) makes of the answer;
/// the answer's own text for the other modes.
std::string FaultedBody(FaultMode mode, const Engine::Json& answer);

/// The mode in force per path. Thread-safe.
class FaultTable {
public:
    /// Sets the path's mode; None clears it. The path must be one of FaultablePaths.
    void Set(const std::string& path, FaultMode mode);
    FaultMode Get(const std::string& path) const;
    /// Every path with a mode other than None, by name.
    std::map<std::string, std::string> Active() const;

private:
    mutable std::mutex _mutex;
    std::map<std::string, FaultMode> _modes;
};

} // namespace DevBackend
