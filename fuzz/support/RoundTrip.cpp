/*
 * Reports a failed check on stderr and aborts; a round trip is judged by comparing the written
 * texts alone.
 */
#include "support/RoundTrip.h"

#include <cstdio>
#include <cstdlib>

namespace FuzzSupport {
namespace {

void Print(const char* label, std::string_view text) {
    // The precision bounds the print, since a string_view need not end in a null character.
    std::fprintf(stderr, "%s%.*s\n", label, static_cast<int>(text.size()), text.data());
}

} // namespace

void Fail(std::string_view what, std::string_view problem, std::string_view first, std::string_view second) {
    std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(what.size()), what.data(),
                 static_cast<int>(problem.size()), problem.data());
    if (!first.empty()) Print("first:\n", first);
    if (!second.empty()) Print("then:\n", second);
    std::abort();
}

void CheckRewritten(std::string_view what, const std::string& written,
                    const std::optional<std::string>& rewritten) {
    // Fail does not return, so the dereference below is reached only with a value.
    if (!rewritten) Fail(what, "its written form does not read back", written);
    if (*rewritten != written)
        Fail(what, "its written form reads back as another value", written, *rewritten);
}

} // namespace FuzzSupport
