/*
 * Makes a uniquely named folder the engine's data path; the destructor clears that path first,
 * then deletes the folder.
 */
#include "FreshDataFolder.h"

#include <cstdlib>
#include <filesystem>

#include "platform/core/Application.h"

namespace Bench {

FreshDataFolder::FreshDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tovane-bench-XXXXXX").string();
    _path = mkdtemp(pattern.data());
    Engine::Application::SetPersistentDataPath(_path);
}

FreshDataFolder::~FreshDataFolder() {
    Engine::Application::SetPersistentDataPath({});
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(_path, ignored);
}

} // namespace Bench
