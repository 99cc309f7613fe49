#pragma once
#include <string>
#include <string_view>

namespace Engine {

enum class FileReadResult { Read, Missing, Failed };

/// Reads the whole file. Missing: there is no file at path; Failed: it exists but could not be read
/// (outError says why).
[[nodiscard]] FileReadResult ReadWholeFile(const std::string& path, std::string& outText,
                                           std::string& outError);

/// Replaces the file's contents so that a crash at any moment leaves either the old or the new
/// contents: writes path + ".tmp" in the same folder, syncs it, renames it over path and syncs the
/// folder. False with outError on failure; the file at path then holds the old or the new contents.
[[nodiscard]] bool ReplaceFileDurably(const std::string& path, std::string_view contents,
                                      std::string& outError);

/// Renames the file to path + suffix, or, when that name is taken, path + suffix + "-2", "-3", ...
/// so that no earlier file is overwritten. Returns the new path, or empty text with outError.
std::string MoveFileAside(const std::string& path, const std::string& suffix, std::string& outError);

} // namespace Engine
