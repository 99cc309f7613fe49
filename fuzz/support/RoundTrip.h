#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace FuzzSupport {

/// Prints what failed, with the texts involved, and aborts, so libFuzzer keeps the input.
[[noreturn]] void Fail(std::string_view what, std::string_view problem, std::string_view first = {},
                       std::string_view second = {});

/// The end of a round trip: written is the written form of what was read, rewritten the written form of
/// what reading written gave (none: it did not read). Aborts naming what unless both texts are the same.
void CheckRewritten(std::string_view what, const std::string& written,
                    const std::optional<std::string>& rewritten);

/// The round trip of a reader and its writer: the written form of value must read again (read returns a
/// std::optional) and write the very same text.
template <class Value, class Read, class Write>
void CheckRoundTrip(std::string_view what, const Value& value, Read&& read, Write&& write) {
    const std::string written = write(value);
    const std::optional<Value> again = read(written);
    CheckRewritten(what, written, again ? std::optional<std::string>(write(*again)) : std::nullopt);
}

} // namespace FuzzSupport
