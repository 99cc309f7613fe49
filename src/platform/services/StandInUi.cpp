/*
 * Builds small UI trees out of game objects and components. Canvas makes the root, and the other
 * builders attach children to the parent they are given. Button is composed from Panel, which uses
 * Element, plus a Label. The functions keep no state; the caller holds on to the returned root to
 * destroy the screen later.
 */
#include "platform/services/StandInUi.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Engine::StandInUi {

GameObject* Canvas(const std::string& name, int sortingOrder) {
    auto* object = GameObject::Create(name);
    // Qualified because the function Canvas hides the component class of the same name here.
    object->AddComponent<Engine::Canvas>()->sortingOrder = sortingOrder;
    auto* scaler = object->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    // Halfway between matching the width and matching the height of the reference.
    scaler->matchWidthOrHeight = 0.5f;
    return object;
}

GameObject* Element(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                    glm::vec2 size) {
    auto* object = GameObject::Create(name);
    object->transform()->SetParent(parent->transform(), false);
    auto* rect = object->AddComponent<RectTransform>();
    // Both anchors meet in one point, so sizeDelta is the element's full size.
    rect->anchorMin = rect->anchorMax = anchor;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return object;
}

Image* Backdrop(GameObject* parent, Color color) {
    auto* object = GameObject::Create("Backdrop");
    object->transform()->SetParent(parent->transform(), false);
    auto* rect = object->AddComponent<RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    // With the anchors at opposite corners of the parent, sizeDelta is the difference from the
    // parent's size; zero makes them equal.
    rect->sizeDelta = {0, 0};
    auto* image = object->AddComponent<Image>();
    image->SetColor(color);
    return image;
}

Image* Panel(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
             glm::vec2 size, Color color) {
    auto* image = Element(parent, name, anchor, position, size)->AddComponent<Image>();
    image->shape = ImageShape::RoundedRectangle;
    image->cornerRadius = 28;
    image->SetColor(color);
    return image;
}

Text* Label(GameObject* parent, const std::string& text, float size, Color color) {
    auto* object = GameObject::Create("Label");
    object->transform()->SetParent(parent->transform(), false);
    auto* rect = object->AddComponent<RectTransform>();
    // Stretched like Backdrop, so the text area follows the parent's size and needs none of its
    // own.
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    auto* label = object->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(color);
    return label;
}

GameObject* Button(GameObject* parent, const std::string& name, const std::string& label, glm::vec2 anchor,
                   glm::vec2 position, glm::vec2 size, Color color, std::function<void()> onClick) {
    GameObject* object = Panel(parent, name, anchor, position, size, color)->gameObject();
    object->AddComponent<Engine::Button>()->onClick.AddListener(std::move(onClick));
    // The font size follows the button's height: a 140-unit button gets 63-unit text.
    Label(object, label, size.y * 0.45f);
    return object;
}

} // namespace Engine::StandInUi
