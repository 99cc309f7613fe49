#pragma once
#include <string>

namespace Bench {

/// A new empty data folder in the temporary folder, made the engine's persistent data path: a fresh
/// player at level 1. Removed again on destruction.
class FreshDataFolder {
public:
    FreshDataFolder();
    ~FreshDataFolder();
    FreshDataFolder(const FreshDataFolder&) = delete;
    FreshDataFolder& operator=(const FreshDataFolder&) = delete;

private:
    std::string _path;
};

} // namespace Bench
