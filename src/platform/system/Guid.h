#pragma once
#include <array>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

/// A 128-bit identifier. Its text form is 36 characters: 32 lower-case hexadecimal digits in groups of
/// 8-4-4-4-12 separated by hyphens. The bytes are kept in text order.
class Guid {
public:
    using Bytes = std::array<std::uint8_t, 16>;

    /// All zeros.
    constexpr Guid() = default;
    constexpr explicit Guid(const Bytes& bytes) : _bytes(bytes) {}

    /// A random (version 4) identifier from the system's cryptographic random source.
    static Guid NewGuid();
    /// Reads the 36-character form (either case). Throws std::invalid_argument for anything else.
    static Guid Parse(std::string_view text);
    /// Parse without the exception; on failure outResult is all zeros.
    [[nodiscard]] static bool TryParse(std::string_view text, Guid& outResult);

    std::string ToString() const;
    const Bytes& bytes() const { return _bytes; }

    friend constexpr bool operator==(const Guid&, const Guid&) = default;
    friend constexpr auto operator<=>(const Guid&, const Guid&) = default;

private:
    Bytes _bytes{};
};

} // namespace Engine
