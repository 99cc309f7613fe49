/*
 * Makes a uniquely named folder for one test and deletes it when the object goes.
 */
#include "TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace AppTests {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tovane-app-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so pattern afterwards holds the real path.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a folder from " + pattern);
    _path = pattern;
}

TempFolder::~TempFolder() {
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

std::string TempFolder::AddFile(const std::string& name) const {
    const std::string file = _path + "/" + name;
    if (!(std::ofstream(file) << "not a folder")) throw std::runtime_error("cannot write " + file);
    return file;
}

} // namespace AppTests
