/*
 * Lays out the children of horizontal and vertical groups by overwriting their anchors, size delta
 * and anchored position. SetLayout serves both directions through an axis index and starts from
 * the group's own rectangle, which an enclosing group may have just changed. Rebuild therefore
 * walks the tree from the top, so a nested group sees its new size. Enabled groups also sit in one
 * shared list, kept by OnEnable and OnDisable.
 */
#include "platform/ui/LayoutGroup.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/reflection/Reflect.h"
#include "platform/ui/RectTransform.h"

TOV_COMPONENT(Engine::HorizontalLayoutGroup);
TOV_COMPONENT(Engine::VerticalLayoutGroup);

namespace Engine {
namespace {

void Rebuild(Transform& node) {
    if (!node.gameObject()->activeInHierarchy()) return;
    for (const auto& component : node.gameObject()->components())
        if (auto* group = dynamic_cast<LayoutGroup*>(component.get()); group && group->isActiveAndEnabled())
            group->SetLayout();
    for (Transform* child : node.children())
        Rebuild(*child);
}

std::vector<LayoutGroup*>& Enabled() {
    static std::vector<LayoutGroup*> groups;
    return groups;
}

} // namespace

// A live reference to the shared list: enabling or disabling a group during a loop over it can
// invalidate the loop's iterators.
const std::vector<LayoutGroup*>& LayoutGroup::allLayoutGroups() {
    return Enabled();
}

void LayoutGroup::OnEnable() {
    Enabled().push_back(this);
}

void LayoutGroup::OnDisable() {
    std::erase(Enabled(), this);
}

void LayoutGroup::SetLayout() {
    const RectTransform* own = GetComponent<RectTransform>();
    if (!own) return;
    std::vector<RectTransform*>& children = _children;
    children.clear();
    for (Transform* child : transform()->children())
        if (auto* rect = child->gameObject()->GetComponent<RectTransform>();
            rect && child->gameObject()->activeSelf())
            children.push_back(rect);
    if (children.empty()) return;

    const Rect area = own->rect();
    const glm::vec2 innerMin = area.min + glm::vec2(padding.x, padding.w);
    const glm::vec2 innerSize = area.size - glm::vec2(padding.x + padding.y, padding.z + padding.w);
    const auto a = static_cast<glm::length_t>(_axis), c = static_cast<glm::length_t>(1 - _axis);
    const bool control[2] = {childControlWidth, childControlHeight};
    const bool expand[2] = {childForceExpandWidth, childForceExpandHeight};
    const auto count = static_cast<float>(children.size());

    std::vector<glm::vec2>& sizes = _sizes;
    sizes.clear();
    float total = spacing * (count - 1.0f);
    for (RectTransform* child : children) {
        glm::vec2 size = child->rect().size;
        // Equal shares of what the gaps leave: 320 units for 3 children with spacing 10 give (320
        // - 20) / 3 = 100 each. Control without expand leaves the child's size alone.
        if (control[a] && expand[a]) size[a] = (innerSize[a] - spacing * (count - 1.0f)) / count;
        if (control[c] && expand[c]) size[c] = innerSize[c];
        sizes.push_back(size);
        total += size[a];
    }

    const int index = static_cast<int>(childAlignment);
    // Depends on the anchors being numbered row by row from the upper left: index 5 gives 5 % 3 =
    // 2 and 5 / 3 = 1, so (1, 0.5), the middle right.
    const glm::vec2 fraction(static_cast<float>(index % 3) * 0.5f,
                             1.0f - static_cast<float>(index / 3) * 0.5f);
    // Along x the block runs left to right; along y, top to bottom.
    float cursor = _axis == 0 ? innerMin.x + (innerSize.x - total) * fraction.x
                              : innerMin.y + innerSize.y - (innerSize.y - total) * (1.0f - fraction.y);
    const glm::vec2 anchor(area.min.x, area.max().y);
    for (std::size_t i = 0; i < children.size(); ++i) {
        RectTransform& child = *children[i];
        const glm::vec2 size = sizes[i];
        glm::vec2 low(0.0f);
        // Along y the cursor marks the child's top edge, so its low edge is one size below.
        low[a] = _axis == 0 ? cursor : cursor - size[a];
        low[c] = innerMin[c] + (innerSize[c] - size[c]) * fraction[c];
        cursor += _axis == 0 ? size[a] + spacing : -(size[a] + spacing);
        // With both anchors on the parent's top-left corner the anchor span is zero, so sizeDelta
        // is the whole size and anchoredPosition counts from that corner.
        child.anchorMin = child.anchorMax = {0.0f, 1.0f};
        child.sizeDelta = size;
        child.anchoredPosition = low + size * child.pivot - anchor;
    }
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    Rebuild(*root.transform());
}

} // namespace Engine
