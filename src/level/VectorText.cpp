/*
 * Turns a vector into log text: (1, 2.346, -3) becomes "(1.00, 2.35, -3.00)".
 */
#include "level/VectorText.h"

#include <cstdio>

namespace Game::Scripts {

std::string VectorText(glm::vec3 value) {
    char text[96];
    // Huge components can exceed the buffer; snprintf then cuts the text at 95 characters and
    // still terminates it.
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", static_cast<double>(value.x),
                  static_cast<double>(value.y), static_cast<double>(value.z));
    return text;
}

} // namespace Game::Scripts
