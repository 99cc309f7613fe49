/*
 * Builds the canvases and elements that UI tests share and feeds pointer events to the current
 * event system.
 */
#include "UITest.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace UITests {

using namespace Engine;

Canvas* UITest::MakeCanvas(int sortingOrder) {
    auto* object = GameObject::Create("Canvas");
    auto* canvas = object->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    object->AddComponent<CanvasScaler>();
    return canvas;
}

GameObject* UITest::MakeElement(GameObject* parent, const std::string& name, glm::vec2 centre,
                                glm::vec2 size) {
    auto* object = GameObject::Create(name);
    object->transform()->SetParent(parent->transform(), false);
    auto* rect = object->AddComponent<RectTransform>();
    // The offset is only measured from centre to centre while anchors and pivot keep their
    // defaults. A test that changes them afterwards changes what these two values mean.
    rect->anchoredPosition = centre;
    rect->sizeDelta = size;
    return object;
}

void UITest::Click(glm::vec2 screen, int pointerId) {
    // Both events are processed inside this call with no frame between them, so an EventSystem
    // must already be current.
    EventSystem::current()->ProcessPointer({pointerId, PointerPhase::Down, screen});
    EventSystem::current()->ProcessPointer({pointerId, PointerPhase::Up, screen});
}

} // namespace UITests
