#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/ui/TextLayout.h"

namespace Engine {

class RectTransform;

/// Base of the layout groups: they place their active children one after another in their
/// rectangle, inside the padding, spacing apart, as a block aligned by childAlignment. With
/// childControl on an axis the group sets the children's sizes on it (shared equally with
/// childForceExpand, else their own size kept); without, children keep their size. Applied every
/// frame before drawing, and at once by LayoutRebuilder::ForceRebuildLayoutImmediate.
class LayoutGroup : public Behaviour {
public:
    /// Left, right, top, bottom, in canvas units.
    glm::vec4 padding{0.0f};
    float spacing = 0.0f;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    /// Places the children now.
    void SetLayout();
    /// The enabled layout groups on active objects, in the order they were enabled.
    static const std::vector<LayoutGroup*>& allLayoutGroups();

    template <class V> void Fields(V& v) {
        v("padding", padding);
        v("spacing", spacing);
        v("childAlignment", childAlignment);
        v("childControlWidth", childControlWidth);
        v("childControlHeight", childControlHeight);
        v("childForceExpandWidth", childForceExpandWidth);
        v("childForceExpandHeight", childForceExpandHeight);
    }

protected:
    /// 0 lays children out along x (horizontal), 1 along y (vertical, top first).
    explicit LayoutGroup(int axis) : _axis(axis) {}
    void OnEnable() override;
    void OnDisable() override;

private:
    int _axis;
    // Kept between calls: a layout every frame allocates nothing.
    std::vector<RectTransform*> _children;
    std::vector<glm::vec2> _sizes;
};

class HorizontalLayoutGroup final : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(0) {}
};

class VerticalLayoutGroup final : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(1) {}
};

/// Layout on demand, for code that needs the placed rectangles in the same frame.
class LayoutRebuilder {
public:
    /// Applies every live layout group in the subtree, parents before children.
    static void ForceRebuildLayoutImmediate(RectTransform& root);
};

} // namespace Engine
