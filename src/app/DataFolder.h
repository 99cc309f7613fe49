#pragma once
#include <string>

namespace App {

/// Makes sure the folder can hold the program's files: creates it when missing, then creates,
/// writes and removes a probe file in it. Returns an empty string when all of that worked, else one
/// line naming the folder and the step that failed.
std::string CheckDataFolder(const std::string& folder);

} // namespace App
