#pragma once
#include <cstddef>
#include <vector>

#include "platform/render/DrawItems.h"

namespace Engine {

class Camera;
class Canvas;
class GameObject;
class Graphic;
class LayoutGroup;
class Transform;

/// Turns the UI into triangles for the backend: the screen-space canvases (lower sorting order
/// first; inside one, parents before children and siblings in order, laying out layout groups on
/// the way), and the world texts a camera sees.
class UIPainter {
public:
    void PaintCanvases(UIDrawList& list);
    /// Only lays out the layout groups PaintCanvases would, for a backend that draws nothing: hit-testing
    /// still sees the same rectangles, and no glyph is rasterised for nobody.
    void LayOutCanvases();
    /// World texts in front of the camera, facing it, in its target's pixels.
    void PaintWorldTexts(const Camera& camera, UIDrawList& list);

private:
    void SortCanvases();
    /// Lays out and paints the tree.
    void PaintTree(Transform& node, UIDrawList& list, float alpha, float scale);
    void PaintGraphics(GameObject& object, UIDrawList& list, float alpha, float scale);
    /// Whether PaintCanvases's walk would come to this node.
    static bool ReachedByPainting(const Transform& node);
    static int Depth(const Transform& node);

    std::vector<Canvas*> _canvases;
    struct QueuedLayout {
        int depth;
        std::size_t order;
        LayoutGroup* group;
    };
    /// The layout groups to lay out headless; kept between frames.
    std::vector<QueuedLayout> _layouts;
    std::vector<Graphic*> _graphics;
};

} // namespace Engine
