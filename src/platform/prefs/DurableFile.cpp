/*
 * Reads, replaces and renames files through POSIX calls and turns errno into error text. A
 * replacement goes in full to a sibling file, which is synced, closed and renamed over the target
 * before the folder is synced. A failure before the rename removes the sibling and leaves the
 * target as it was.
 */
#include "platform/prefs/DurableFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

namespace Engine {
namespace {

// Reads errno, so call it before a close or unlink can change that. The constant false lets
// callers return or combine the result directly.
bool Fail(std::string& outError, const std::string& what, const std::string& path) {
    outError = what + " " + path + ": " + std::strerror(errno);
    return false;
}

// One write may take only part of the bytes; the view shrinks by what was taken until nothing is
// left. Empty contents succeed at once.
bool WriteAll(int fd, std::string_view contents) {
    while (!contents.empty()) {
        ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Preferences are written in play: the names built for each write reuse these.
thread_local std::string temporaryName;
thread_local std::string folderName;

// The rename is only durable once the folder's entry is on disk.
bool SyncFolderOf(const std::string& path, std::string& outError) {
    std::string& folder = folderName;
    const std::size_t slash = path.rfind('/');
    // "prefs.json" gives ".", "/prefs.json" gives "/" and "/data/prefs.json" gives "/data".
    if (slash == std::string::npos)
        folder.assign(".");
    else
        folder.assign(path, 0, slash == 0 ? 1 : slash);
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Fail(outError, "open folder", folder);
    bool synced = ::fsync(fd) == 0;
    if (!synced) Fail(outError, "sync folder", folder);
    ::close(fd);
    return synced;
}

} // namespace

FileReadResult ReadWholeFile(const std::string& path, std::string& outText, std::string& outError) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // An absent file is an ordinary outcome here, so outError stays untouched.
        if (errno == ENOENT) return FileReadResult::Missing;
        Fail(outError, "open", path);
        return FileReadResult::Failed;
    }
    std::string text;
    char buffer[16384];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            Fail(outError, "read", path);
            ::close(fd);
            return FileReadResult::Failed;
        }
        if (got == 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    // Assigned only after the end was reached, so a failed read leaves outText as it was.
    outText = std::move(text);
    return FileReadResult::Read;
}

bool ReplaceFileDurably(const std::string& path, std::string_view contents, std::string& outError) {
    std::string& temporary = temporaryName;
    temporary.assign(path).append(".tmp");
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(outError, "create", temporary);
    // The sync must come before the rename, or a crash could leave the new name on incomplete
    // data.
    bool written = WriteAll(fd, contents) ? ::fsync(fd) == 0 || Fail(outError, "sync", temporary)
                                          : Fail(outError, "write", temporary);
    // The close runs in either case, but an earlier error keeps its text.
    if (::close(fd) != 0 && written) written = Fail(outError, "close", temporary);
    if (!written) {
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        Fail(outError, "rename " + temporary + " to", path);
        ::unlink(temporary.c_str());
        return false;
    }
    // The new contents are already under path; false here means the rename may not survive a
    // crash.
    return SyncFolderOf(path, outError);
}

std::string MoveFileAside(const std::string& path, const std::string& suffix, std::string& outError) {
    std::string aside = path + suffix;
    std::error_code ignored;
    // symlink_status does not follow links, so even a dangling link counts as a taken name.
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, ignored)); ++n)
        aside = path + suffix + "-" + std::to_string(n);
    if (::rename(path.c_str(), aside.c_str()) != 0) {
        Fail(outError, "rename " + path + " to", aside);
        return {};
    }
    return aside;
}

} // namespace Engine
