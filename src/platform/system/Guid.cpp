/*
 * Creates, writes and reads 16-byte identifiers. Bytes and text run in the same order, high digit
 * first, so TryParse turns ToString's output back into equal bytes.
 */
#include "platform/system/Guid.h"

#include <random>
#include <stdexcept>

#include <openssl/rand.h>

namespace Engine {
namespace {

constexpr char HexDigits[] = "0123456789abcdef";

bool IsHyphenAt(std::size_t i) {
    return i == 8 || i == 13 || i == 18 || i == 23;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

Guid Guid::NewGuid() {
    Bytes bytes;
    // RAND_bytes returns 1 on success; otherwise each byte is the low eight bits of one
    // std::random_device draw.
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        std::random_device device;
        for (auto& b : bytes)
            b = static_cast<std::uint8_t>(device());
    }
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    return Guid(bytes);
}

std::string Guid::ToString() const {
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < _bytes.size(); ++i) {
        // These are byte indexes, while IsHyphenAt takes text positions: 4 bytes make 8 digits, so
        // the first hyphen lands at position 8.
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += HexDigits[_bytes[i] >> 4];
        text += HexDigits[_bytes[i] & 0x0F];
    }
    return text;
}

bool Guid::TryParse(std::string_view text, Guid& outResult) {
    outResult = Guid();
    if (text.size() != 36) return false;
    Bytes bytes{};
    std::size_t nibble = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsHyphenAt(i)) {
            if (text[i] != '-') return false;
            continue;
        }
        int value = HexValue(text[i]);
        if (value < 0) return false;
        // Even nibbles fill the high half and odd ones the low: "a7" gives 0xA0, then 0xA7. The
        // fixed length less four hyphens leaves 32 digits, so the index stays below 16.
        bytes[nibble / 2] = static_cast<std::uint8_t>(bytes[nibble / 2] | (nibble % 2 ? value : value << 4));
        ++nibble;
    }
    outResult = Guid(bytes);
    return true;
}

Guid Guid::Parse(std::string_view text) {
    Guid result;
    if (!TryParse(text, result)) throw std::invalid_argument("Guid: not a 36-character identifier");
    return result;
}

} // namespace Engine
