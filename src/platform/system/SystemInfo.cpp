/*
 * Describes the system and the machine from uname, the os-release file and the firmware's entries
 * under /sys. When a source gives nothing, the methods fall back to a plainer answer, down to
 * "Unknown".
 */
#include "platform/system/SystemInfo.h"

#include <sstream>

#include <sys/utsname.h>

#include "platform/prefs/DurableFile.h"
#include "platform/system/TextFile.h"

namespace Engine {
namespace {

/// The value of PRETTY_NAME in os-release text, without its quotes.
std::string PrettyName(const std::string& osRelease) {
    std::istringstream lines(osRelease);
    const std::string prefix = "PRETTY_NAME=";
    for (std::string line; std::getline(lines, line);) {
        // With position 0, rfind matches only at the start of the line, so a longer key that ends
        // in this name is passed over.
        if (line.rfind(prefix, 0) != 0) continue;
        std::string_view value = TrimWhiteSpace(std::string_view(line).substr(prefix.size()));
        // The size check keeps a lone quote, which is both first and last character, from counting
        // as a pair.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        return std::string(value);
    }
    return {};
}

} // namespace

std::string SystemInfo::operatingSystem() {
    utsname system{};
    if (uname(&system) != 0) return "Unknown";
    std::string os = std::string(system.sysname) + " " + system.release;
    std::string osRelease, error;
    // Without the file the kernel's name alone describes the system.
    if (ReadWholeFile("/etc/os-release", osRelease, error) != FileReadResult::Read) osRelease.clear();
    std::string distribution = PrettyName(osRelease);
    return distribution.empty() ? os : os + " (" + distribution + ")";
}

std::string SystemInfo::deviceModel() {
    std::string vendor = ReadTrimmedFile("/sys/devices/virtual/dmi/id/sys_vendor");
    std::string product = ReadTrimmedFile("/sys/devices/virtual/dmi/id/product_name");
    // Trimming also drops the joining space when a part is empty; with both empty the model is
    // empty and the architecture is used.
    std::string model(TrimWhiteSpace(vendor + " " + product));
    if (!model.empty()) return model;
    utsname system{};
    return uname(&system) == 0 ? std::string(system.machine) : std::string("Unknown");
}

} // namespace Engine
