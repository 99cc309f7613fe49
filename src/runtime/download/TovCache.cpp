/*
 * Writes, finds, moves and deletes cache files, turning failures into neutral results. File paths
 * go through FullPath, which checks the folder and the relative path before joining them;
 * CreateCacheIfNotExist and DeleteDirectory take only a folder and check it themselves. The
 * private helpers throw and the public calls that use them catch. GetAllFilesFromCache stands
 * apart: it walks the given path without the cache prefix or the check.
 */
#include "runtime/download/TovCache.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "platform/core/Application.h"
#include "platform/prefs/DurableFile.h"

namespace Tovane::Download {
namespace {

namespace fs = std::filesystem;

/// Folder names and relative paths come from callers that may pass outside text: nothing may climb
/// out of the cache.
void CheckInside(std::string_view path) {
    fs::path relative{std::string(path)};
    if (path.empty() || relative.is_absolute())
        throw std::invalid_argument("Wrong path: '" + std::string(path) + "'");
    // Whole components are compared: "a..b/c" passes, while "a/../b" is refused even though it
    // would end up inside.
    for (const fs::path& part : relative)
        if (part == "..") throw std::invalid_argument("Wrong path: '" + std::string(path) + "'");
}

} // namespace

// Only joins text: the name is not checked and nothing is created on disk.
std::string TovCache::GetFolderPath(std::string_view cacheFolderName) const {
    return Engine::Application::temporaryCachePath() + "/" + std::string(cacheFolderName) + "/";
}

std::string TovCache::FullPath(std::string_view folder, std::string_view relativeFilePath) const {
    CheckInside(folder);
    CheckInside(relativeFilePath);
    return GetFolderPath(folder) + std::string(relativeFilePath);
}

void TovCache::EnsureDirectory(const std::string& fullPath) {
    // For "c/f/a/b.mp4" this is "c/f/a". Missing levels are created in one call, and a directory
    // that already exists is no error.
    fs::path directory = fs::path(fullPath).parent_path();
    if (directory.empty()) throw std::runtime_error("Wrong Directory Name");
    fs::create_directories(directory);
}

void TovCache::CreateCacheIfNotExist(std::string_view cacheFolder) {
    try {
        CheckInside(cacheFolder);
        fs::create_directories(GetFolderPath(cacheFolder));
    } catch (const std::exception& error) {
        Log.Error("TovCache", error.what());
    }
}

std::optional<std::string> TovCache::WriteFile(std::string_view cacheFolderName,
                                               std::string_view relativeFilePath,
                                               std::span<const std::uint8_t> bytes) {
    try {
        std::string path = FullPath(cacheFolderName, relativeFilePath);
        EnsureDirectory(path);
        std::string error;
        std::string_view contents(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        // The error text is thrown so that a failed write leaves by the same logged exit as a
        // refused path.
        if (!Engine::ReplaceFileDurably(path, contents, error)) throw std::runtime_error(error);
        return path;
    } catch (const std::exception& error) {
        Log.Error("TovCache", error.what());
        return std::nullopt;
    }
}

std::vector<std::string> TovCache::GetAllFilesFromCache(std::string_view cacheFolderName) const {
    std::vector<std::string> files;
    std::error_code error;
    for (fs::recursive_directory_iterator it(std::string(cacheFolderName), error), end; !error && it != end;
         it.increment(error))
        if (it->is_regular_file(error)) files.push_back(it->path().string());
    // An error on opening or advancing the walk empties the list, so the part found so far is not
    // returned as if it were the whole.
    if (error) files.clear();
    return files;
}

bool TovCache::DoesFileExist(std::string_view cacheFolderName, std::string_view relativeFilePath) const {
    try {
        std::error_code error;
        // A directory of that name gives false, and so does a refused path, which is not logged
        // here.
        return fs::is_regular_file(FullPath(cacheFolderName, relativeFilePath), error);
    } catch (const std::exception&) {
        return false;
    }
}

void TovCache::MoveFile(std::string_view cacheFolderName, std::string_view relativeFilePath,
                        std::string_view destinationFolder, std::string_view newFilePath) {
    try {
        std::string from = FullPath(cacheFolderName, relativeFilePath);
        // Without a new name the subfolders are kept: "a/b.mp4" moved to folder "Done" becomes
        // "Done/a/b.mp4". The target's directory must exist before the rename, which replaces a
        // file already there.
        std::string to = FullPath(destinationFolder, newFilePath.empty() ? relativeFilePath : newFilePath);
        EnsureDirectory(to);
        fs::rename(from, to);
    } catch (const std::exception& error) {
        Log.Warning("TovCache", std::string("Moving file failed ") + error.what());
    }
}

void TovCache::DeleteFile(std::string_view cacheFolderName, std::string_view relativeFilePath) {
    try {
        // A missing file is reported by the return value rather than an exception, so deleting
        // twice logs nothing.
        fs::remove(FullPath(cacheFolderName, relativeFilePath));
    } catch (const std::exception& error) {
        Log.Warning("TovCache", std::string("Deleting file failed ") + error.what());
    }
}

void TovCache::DeleteDirectory(std::string_view relativeDirectoryPath) {
    try {
        // Also stops an empty name, which would otherwise aim remove_all at the whole cache
        // directory.
        CheckInside(relativeDirectoryPath);
        fs::remove_all(GetFolderPath(relativeDirectoryPath));
    } catch (const std::exception& error) {
        Log.Warning("TovCache", std::string("Deleting directory failed ") + error.what());
    }
}

} // namespace Tovane::Download
