/*
 * Checks an address, percent-encodes it, logs it and remembers it in a file-wide list that is
 * emptied between engines.
 */
#include "platform/services/StoreOpener.h"

#include <cstdio>
#include <string_view>

#include "platform/core/Debug.h"
#include "platform/core/EngineSystem.h"

namespace Engine {
namespace {

std::vector<std::string> opened;
// Declared after the list its callback clears, so the list is constructed first and destroyed
// last.
const ResetAfterEachEngine resetOpened([] { opened.clear(); });

bool IsSafe(unsigned char c) {
    constexpr std::string_view allowed = "-._~:/?#[]@!$&'()*+,;=%";
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           allowed.find(static_cast<char>(c)) != std::string_view::npos;
}

bool HasWebScheme(const std::string& url) {
    return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
}

} // namespace

std::string StoreOpener::Encode(const std::string& url) {
    std::string encoded;
    // Read as unsigned so that bytes above 0x7F format as two digits: the UTF-8 "é" becomes
    // "%C3%A9". Since '%' is allowed, an existing "%20" is not encoded twice.
    for (unsigned char c : url) {
        if (IsSafe(c)) {
            encoded += static_cast<char>(c);
            continue;
        }
        char hex[4];
        std::snprintf(hex, sizeof hex, "%%%02X", c);
        encoded += hex;
    }
    return encoded;
}

bool StoreOpener::Open(const std::string& url) {
    if (!HasWebScheme(url)) {
        Debug::LogError("Store page not opened: '" + Encode(url) + "' is not an http or https address");
        return false;
    }
    const std::string address = Encode(url);
    Debug::Log("Opening store page: " + address);
    opened.push_back(address);
    return true;
}

// Refers to the live list, which grows with later calls to Open.
const std::vector<std::string>& StoreOpener::Opened() {
    return opened;
}

} // namespace Engine
