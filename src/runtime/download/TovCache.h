#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/logging/TovLog.h"
#include "runtime/utilities/Singleton.h"

namespace Tovane::Download {

/// Files in named folders under the application's temporary cache directory. Paths relative to a
/// folder may hold subfolders ("a/b.mp4") but must stay inside it: an absolute path or a ".."
/// component is refused. Never raises: failures are logged and give the neutral result. Main
/// thread only.
class TovCache : public TovGenerics::Utilities::Singleton<TovCache> {
public:
    /// Level Warning.
    Logging::TovLog Log{"TovCache", Logging::DebugLevels::Warning};

    /// "{cache}/{folder}/".
    std::string GetFolderPath(std::string_view cacheFolderName) const;
    /// Creates the folder when missing.
    void CreateCacheIfNotExist(std::string_view cacheFolder);
    /// Writes the bytes whole (a temporary file renamed over the old one, so a reader never sees
    /// half a file) and returns the full path; none on failure.
    std::optional<std::string> WriteFile(std::string_view cacheFolderName, std::string_view relativeFilePath,
                                         std::span<const std::uint8_t> bytes);
    /// Every file below the directory (used as a path as it stands); empty on failure.
    std::vector<std::string> GetAllFilesFromCache(std::string_view cacheFolderName) const;
    bool DoesFileExist(std::string_view cacheFolderName, std::string_view relativeFilePath) const;
    /// Moves a file between folders, to newFilePath or, when that is empty, the same relative path.
    void MoveFile(std::string_view cacheFolderName, std::string_view relativeFilePath,
                  std::string_view destinationFolder, std::string_view newFilePath = {});
    void DeleteFile(std::string_view cacheFolderName, std::string_view relativeFilePath);
    /// Deletes the folder with everything in it; a missing folder is no error.
    void DeleteDirectory(std::string_view relativeDirectoryPath);

private:
    friend class TovGenerics::Utilities::Singleton<TovCache>;
    TovCache() = default;

    /// The full path of a file in a folder; throws std::invalid_argument for a path leaving it.
    std::string FullPath(std::string_view folder, std::string_view relativeFilePath) const;
    /// Creates the directory part of a full path; throws std::runtime_error "Wrong Directory Name"
    /// when it has none.
    static void EnsureDirectory(const std::string& fullPath);
};

} // namespace Tovane::Download
