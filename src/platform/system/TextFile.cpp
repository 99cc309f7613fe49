/*
 * Trims white space and reads small files through that trimming; a failed read and a blank file
 * both give an empty string.
 */
#include "platform/system/TextFile.h"

#include <cctype>

#include "platform/prefs/DurableFile.h"

namespace Engine {

// The result points into the caller's characters, which must outlive it.
std::string_view TrimWhiteSpace(std::string_view text) {
    auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string ReadTrimmedFile(const std::string& path) {
    std::string text, error;
    if (ReadWholeFile(path, text, error) != FileReadResult::Read) return {};
    return std::string(TrimWhiteSpace(text));
}

} // namespace Engine
