/*
 * Turns each console call into one line on a channel and passes it through Write, which picks the
 * destination at that moment: the installed sink if there is one, otherwise stdout for info and
 * stderr for the rest. The sink is one process-wide value shared by all callers.
 */
#include "platform/core/Debug.h"

#include <cstdio>

namespace Engine {
namespace {

// Built on first use, so logging and SetSink work even during another module's static
// initialisation.
Debug::Sink& CurrentSink() {
    static Debug::Sink sink;
    return sink;
}

void WriteDefault(LogChannel channel, const std::string& line) {
    if (channel == LogChannel::Info) {
        std::fprintf(stdout, "%s\n", line.c_str());
        std::fflush(stdout);
    } else {
        std::fprintf(stderr, "[%s] %s\n", ToString(channel), line.c_str());
    }
}

} // namespace

const char* ToString(LogChannel channel) {
    switch (channel) {
    case LogChannel::Info:
        return "info";
    case LogChannel::Warning:
        return "warning";
    case LogChannel::Error:
        return "error";
    case LogChannel::Exception:
        return "exception";
    }
    return "?";
}

void Debug::Log(std::string_view message) {
    Write(LogChannel::Info, message);
}
void Debug::LogWarning(std::string_view message) {
    Write(LogChannel::Warning, message);
}
void Debug::LogError(std::string_view message) {
    Write(LogChannel::Error, message);
}
void Debug::LogException(const std::exception& error) {
    Write(LogChannel::Exception, error.what());
}

void Debug::LogException(const std::exception& error, std::string_view source) {
    Write(LogChannel::Exception, std::string(source) + ": " + error.what());
}

Debug::Sink Debug::SetSink(Sink sink) {
    // A moved-from std::function has an unspecified value, so the assignment below must follow
    // before anything logs.
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void Debug::Write(LogChannel channel, std::string_view message) {
    // A string_view need not end in a null character; the copy gives c_str() one.
    std::string line(message);
    if (CurrentSink())
        CurrentSink()(channel, line);
    else
        WriteDefault(channel, line);
}

} // namespace Engine
