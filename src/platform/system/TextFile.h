#pragma once
#include <string>
#include <string_view>

namespace Engine {

/// The text without leading and trailing white space (spaces, tabs, line ends).
std::string_view TrimWhiteSpace(std::string_view text);

/// The whole file's text without leading and trailing white space, as one-value system files
/// (machine id, firmware tables) hold it; empty when there is no file or it cannot be read.
std::string ReadTrimmedFile(const std::string& path);

} // namespace Engine
