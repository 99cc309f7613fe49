#pragma once
#include <mutex>
#include <string>

namespace DevBackend {

/// Lines on standard output, one whole line at a time from any thread.
class RequestLog {
public:
    void Write(const std::string& line);

private:
    std::mutex _mutex;
};

} // namespace DevBackend
