/*
 * Diverts the engine's debug output into a list by swapping the sink on construction and putting
 * the old one back on destruction.
 */
#include "support/ConsoleCapture.h"

namespace TestSupport {

ConsoleCapture::ConsoleCapture() {
    // The sink holds this object's address, and captured lines are not passed on to the previous
    // sink.
    _previous = Engine::Debug::SetSink([this](Engine::LogChannel channel, const std::string& text) {
        _lines.push_back({channel, text});
    });
}

ConsoleCapture::~ConsoleCapture() {
    Engine::Debug::SetSink(std::move(_previous));
}

std::vector<std::string> ConsoleCapture::On(Engine::LogChannel channel) const {
    std::vector<std::string> out;
    for (const auto& line : _lines)
        if (line.channel == channel) out.push_back(line.text);
    return out;
}

bool ConsoleCapture::Contains(const std::string& text) const {
    for (const auto& line : _lines)
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

} // namespace TestSupport
