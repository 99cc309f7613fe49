#pragma once
#include <string>

namespace AppTests {

/// A fresh, empty folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return _path; }
    /// Creates a regular file inside the folder and returns its path.
    std::string AddFile(const std::string& name) const;

private:
    std::string _path;
};

} // namespace AppTests
