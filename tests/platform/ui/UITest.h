#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/core/GameObject.h"
#include "support/EngineTest.h"

namespace Engine {
class Canvas;
class RectTransform;
} // namespace Engine

namespace UITests {

/// A headless engine with the UI systems on a 720 x 1280 screen.
class UITest : public TestSupport::EngineTest {
protected:
    /// A canvas with a scaler for the 1080 x 1920 reference, matching width.
    Engine::Canvas* MakeCanvas(int sortingOrder = 0);
    /// A child UI element of that size placed by its centre's offset from the parent's centre.
    template <class T>
    T* AddElement(Engine::GameObject* parent, const std::string& name, glm::vec2 centre, glm::vec2 size) {
        Engine::GameObject* object = MakeElement(parent, name, centre, size);
        return object->AddComponent<T>();
    }
    /// Sends a down and an up at this screen point.
    void Click(glm::vec2 screen, int pointerId = 0);

private:
    Engine::GameObject* MakeElement(Engine::GameObject* parent, const std::string& name, glm::vec2 centre,
                                    glm::vec2 size);
};

} // namespace UITests
