#pragma once
#include <string>

namespace Engine {

/// Facts about the device the program runs on.
class SystemInfo {
public:
    SystemInfo() = delete;

    /// The operating system, e.g. "Linux 6.1.0-18-amd64 (Debian GNU/Linux 12 (bookworm))": kernel name
    /// and release, then the distribution's name when /etc/os-release gives one; "Unknown" when the
    /// kernel does not say.
    static std::string operatingSystem();
    /// The machine's maker and model from the firmware tables, or the processor architecture (e.g.
    /// "x86_64") when they cannot be read.
    static std::string deviceModel();
};

} // namespace Engine
