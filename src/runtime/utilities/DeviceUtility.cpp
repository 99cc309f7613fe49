#include "runtime/utilities/DeviceUtility.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <sys/utsname.h>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/system/Guid.h"

namespace TovGenerics::Utilities::DeviceUtility {
namespace {

std::string Trim(std::string text) {
    auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
    text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), isSpace));
    text.erase(std::find_if_not(text.rbegin(), text.rend(), isSpace).base(), text.end());
    return text;
}

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string ReadTrimmed(const std::string& path) {
    return Trim(ReadFile(path).value_or(""));
}

/// A machine id is 32 hexadecimal digits; anything else (e.g. "uninitialized") is no id.
std::optional<std::string> ReadId(const std::string& path) {
    std::string id = ReadTrimmed(path);
    bool valid = id.size() == 32 &&
                 std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isxdigit(c); });
    if (!valid) return std::nullopt;
    std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return std::tolower(c); });
    return id;
}

/// The value of PRETTY_NAME in os-release text, without its quotes.
std::string PrettyName(const std::string& osRelease) {
    std::istringstream lines(osRelease);
    const std::string prefix = "PRETTY_NAME=";
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(prefix, 0) != 0) continue;
        std::string value = Trim(line.substr(prefix.size()));
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        return value;
    }
    return {};
}

std::string MakeStoredId(const std::string& path) {
    std::string id = Engine::Guid::NewGuid().ToString();
    id.erase(std::remove(id.begin(), id.end(), '-'), id.end());
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    std::string temporary = path + ".tmp";
    std::ofstream out(temporary);
    out << id << '\n';
    out.close();
    bool kept = static_cast<bool>(out);
    if (kept) {
        std::filesystem::rename(temporary, path, error);
        kept = !error;
    }
    if (!kept)
        Engine::Debug::LogWarning("The device id could not be kept in " + path +
                                  "; it will change next time.");
    return id;
}

std::string KeyedHash(const std::string& id) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), uniqueIdKey.data(), static_cast<int>(uniqueIdKey.size()),
         reinterpret_cast<const unsigned char*>(id.data()), id.size(), digest, &length);
    std::string hex;
    char pair[3];
    for (unsigned int i = 0; i < length; ++i) {
        std::snprintf(pair, sizeof pair, "%02x", digest[i]);
        hex += pair;
    }
    return hex;
}

} // namespace

std::string GetDeviceOs() {
    utsname system{};
    if (uname(&system) != 0) return "Unknown";
    std::string os = std::string(system.sysname) + " " + system.release;
    std::string distribution = PrettyName(ReadFile("/etc/os-release").value_or(""));
    return distribution.empty() ? os : os + " (" + distribution + ")";
}

std::string GetDeviceModel() {
    std::string vendor = ReadTrimmed("/sys/devices/virtual/dmi/id/sys_vendor");
    std::string product = ReadTrimmed("/sys/devices/virtual/dmi/id/product_name");
    std::string model = Trim(vendor + " " + product);
    if (!model.empty()) return model;
    utsname system{};
    return uname(&system) == 0 ? std::string(system.machine) : std::string("Unknown");
}

std::string DeviceUniqueIdFrom(std::span<const std::string> machineIdFiles, const std::string& storedIdFile) {
    for (const std::string& file : machineIdFiles)
        if (auto id = ReadId(file)) return KeyedHash(*id);
    auto stored = ReadId(storedIdFile);
    return KeyedHash(stored ? *stored : MakeStoredId(storedIdFile));
}

std::string GetDeviceUniqueId() {
    static const std::string machineIdFiles[] = {"/etc/machine-id", "/var/lib/dbus/machine-id"};
    return DeviceUniqueIdFrom(machineIdFiles, Engine::Application::persistentDataPath() + "/device-id");
}

} // namespace TovGenerics::Utilities::DeviceUtility
