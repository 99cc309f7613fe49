#pragma once
#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "platform/math/Color.h"

namespace Engine {

class GameObject;
class Image;
class Text;

/// Small builders for the stand-ins' own screens (ad, banner, rating dialog): a screen-space canvas
/// in front of the game's, rectangles, labels and buttons placed by anchor, position and size in
/// canvas units (a 1080 x 1920 reference).
namespace StandInUi {

/// A canvas object drawn over every canvas of the game.
GameObject* Canvas(const std::string& name, int sortingOrder);
GameObject* Element(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                    glm::vec2 size);
/// A rectangle covering its parent.
Image* Backdrop(GameObject* parent, Color color);
Image* Panel(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
             glm::vec2 size, Color color);
/// A text filling its parent.
Text* Label(GameObject* parent, const std::string& text, float size, Color color = Color::white);
/// A rounded button with a label that calls onClick.
GameObject* Button(GameObject* parent, const std::string& name, const std::string& label, glm::vec2 anchor,
                   glm::vec2 position, glm::vec2 size, Color color, std::function<void()> onClick);

} // namespace StandInUi
} // namespace Engine
