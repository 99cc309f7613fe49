#pragma once
#include <string>

#include <glm/glm.hpp>

namespace Game::Scripts {

/// "(x, y, z)" with two decimals, as log lines show vectors.
std::string VectorText(glm::vec3 value);

} // namespace Game::Scripts
