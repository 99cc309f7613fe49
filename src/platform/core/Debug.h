#pragma once
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

/// The console's channels.
enum class LogChannel { Info, Warning, Error, Exception };

const char* ToString(LogChannel channel);

/// The engine's console. Lines go to the installed sink (stdout/stderr by default).
class Debug {
public:
    using Sink = std::function<void(LogChannel, const std::string&)>;

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    /// An error object on the exception channel; the line is its message.
    static void LogException(const std::exception& error);
    /// The same, the line naming where it escaped from: "<source>: <message>".
    static void LogException(const std::exception& error, std::string_view source);

    /// Replaces where console lines go and returns the previous sink; an empty sink restores the default.
    static Sink SetSink(Sink sink);

private:
    static void Write(LogChannel channel, std::string_view message);
};

} // namespace Engine
