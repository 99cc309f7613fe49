#pragma once
#include <string>
#include <vector>

#include "platform/core/Debug.h"

namespace TestSupport {

/// Records every console line while it lives (and restores the previous sink after).
class ConsoleCapture {
public:
    struct Line {
        Engine::LogChannel channel;
        std::string text;
    };

    ConsoleCapture();
    ~ConsoleCapture();
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    const std::vector<Line>& lines() const { return _lines; }
    /// Lines of one channel, in order.
    std::vector<std::string> On(Engine::LogChannel channel) const;
    /// True when some line contains the text.
    bool Contains(const std::string& text) const;
    void Clear() { _lines.clear(); }

private:
    std::vector<Line> _lines;
    Engine::Debug::Sink _previous;
};

} // namespace TestSupport
