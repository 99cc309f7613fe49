/*
 * Turns an id of the machine into an id for one app, so callers receive a keyed hash rather than
 * the id itself. Get passes the system paths to From, which tries the machine id files in order
 * through ReadId, then the stored file, and has MakeStoredId create an id only as the last resort.
 * Whichever source wins, KeyedHash makes the result.
 */
#include "platform/sdk/DeviceId.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <optional>

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/prefs/DurableFile.h"
#include "platform/system/Guid.h"
#include "platform/system/TextFile.h"

namespace Engine {
namespace {

/// A machine id is 32 hexadecimal digits; anything else (e.g. "uninitialized") is no id.
std::optional<std::string> ReadId(const std::string& path) {
    std::string id = ReadTrimmedFile(path);
    bool valid = id.size() == 32 &&
                 std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isxdigit(c); });
    if (!valid) return std::nullopt;
    // The HMAC works on the characters, so case is folded to give the same hash for an id written
    // in either case.
    std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return std::tolower(c); });
    return id;
}

std::string MakeStoredId(const std::string& path) {
    std::string id = Guid::NewGuid().ToString();
    // ReadId accepts exactly 32 digits, so an id stored with its dashes would be rejected on the
    // next read and replaced.
    id.erase(std::remove(id.begin(), id.end(), '-'), id.end());
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    std::string error;
    if (!ReplaceFileDurably(path, id + "\n", error))
        Debug::LogWarning("The device id could not be kept in " + path + "; it will change next time (" +
                          error + ").");
    // Returned even when the write failed, so the caller still gets a usable id for this call.
    return id;
}

std::string KeyedHash(std::string_view key, const std::string& id) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
         reinterpret_cast<const unsigned char*>(id.data()), id.size(), digest, &length);
    std::string hex;
    // Two digits and the terminator. The zero padding matters: byte 10 becomes "0a", so 32 digest
    // bytes always give 64 characters.
    char pair[3];
    for (unsigned int i = 0; i < length; ++i) {
        std::snprintf(pair, sizeof pair, "%02x", digest[i]);
        hex += pair;
    }
    return hex;
}

} // namespace

std::string DeviceId::From(std::string_view appKey, std::span<const std::string> machineIdFiles,
                           const std::string& storedIdFile) {
    for (const std::string& file : machineIdFiles)
        if (auto id = ReadId(file)) return KeyedHash(appKey, *id);
    auto stored = ReadId(storedIdFile);
    return KeyedHash(appKey, stored ? *stored : MakeStoredId(storedIdFile));
}

std::string DeviceId::Get(std::string_view appKey) {
    static const std::string machineIdFiles[] = {"/etc/machine-id", "/var/lib/dbus/machine-id"};
    return From(appKey, machineIdFiles, Application::persistentDataPath() + "/device-id");
}

} // namespace Engine
