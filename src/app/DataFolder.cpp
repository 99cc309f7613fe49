#include "app/DataFolder.h"

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <unistd.h>

#include "app/Quoted.h"

namespace App {
namespace {

std::string LastSystemError() {
    return std::system_category().message(errno);
}

// Writes one byte to a fresh file in the folder and removes it again; a read-only or full disk and
// a missing permission all show up here rather than at the first save.
std::string ProbeWriting(const std::string& folder) {
    const auto cannotWrite = [&folder] {
        return "data folder " + Quoted(folder) + " cannot be written: " + LastSystemError();
    };
    std::string probe = folder + "/.write-probe-XXXXXX";
    const int file = mkstemp(probe.data());
    if (file < 0) return cannotWrite();
    std::string problem = write(file, "x", 1) == 1 ? std::string() : cannotWrite();
    if (close(file) != 0 && problem.empty()) problem = cannotWrite();
    if (unlink(probe.c_str()) != 0 && problem.empty())
        problem = "data folder " + Quoted(folder) + ": the probe file " + Quoted(probe) +
                  " cannot be removed: " + LastSystemError();
    return problem;
}

} // namespace

std::string CheckDataFolder(const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return "data folder " + Quoted(folder) + " cannot be created: " + error.message();
    return ProbeWriting(folder);
}

} // namespace App
