#include "platform/ui/UIPainter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/WorldText.h"

namespace Engine {
namespace {

/// World texts draw their glyphs at sizes in steps of this many pixels, so a text moving in depth
/// does not fill the atlas with every size on the way.
constexpr float kWorldGlyphStep = 8.0f;

} // namespace

void UIPainter::SortCanvases() {
    _canvases = Canvas::rootCanvases();
    // Ties go by creation; std::sort, unlike stable_sort, needs no buffer.
    std::sort(_canvases.begin(), _canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder ||
               (a->sortingOrder == b->sortingOrder && a->GetInstanceID() < b->GetInstanceID());
    });
}

void UIPainter::PaintCanvases(UIDrawList& list) {
    SortCanvases();
    for (Canvas* canvas : _canvases)
        PaintTree(*canvas->transform(), list, 1.0f, canvas->scaleFactor());
}

// Only the layout groups, not a walk of every canvas's tree: a headless frame has nothing else to do
// there. A group is laid out when the painter's walk would reach it: under a root canvas, with no
// canvas group above it faded out. Parents go before their children, whose sizes they may set.
void UIPainter::LayOutCanvases() {
    _layouts.clear();
    for (LayoutGroup* group : LayoutGroup::allLayoutGroups())
        if (ReachedByPainting(*group->transform()))
            _layouts.push_back({Depth(*group->transform()), _layouts.size(), group});
    // By depth, ties in the order enabled (std::sort, unlike stable_sort, needs no buffer).
    std::sort(_layouts.begin(), _layouts.end(), [](const QueuedLayout& a, const QueuedLayout& b) {
        return a.depth < b.depth || (a.depth == b.depth && a.order < b.order);
    });
    for (const QueuedLayout& queued : _layouts)
        queued.group->SetLayout();
}

bool UIPainter::ReachedByPainting(const Transform& node) {
    for (const Transform* t = &node; t; t = t->parent()) {
        const GameObject* object = t->gameObject();
        if (const CanvasGroup* group = object->GetComponent<CanvasGroup>();
            group && group->isActiveAndEnabled() && group->alpha <= 0.0f)
            return false;
        if (const Canvas* canvas = object->GetComponent<Canvas>();
            canvas && std::find(Canvas::rootCanvases().begin(), Canvas::rootCanvases().end(), canvas) !=
                          Canvas::rootCanvases().end())
            return true;
    }
    return false;
}

int UIPainter::Depth(const Transform& node) {
    int depth = 0;
    for (const Transform* t = node.parent(); t; t = t->parent())
        ++depth;
    return depth;
}

void UIPainter::PaintTree(Transform& node, UIDrawList& list, float alpha, float scale) {
    GameObject* object = node.gameObject();
    if (!object->activeInHierarchy()) return;
    if (const CanvasGroup* group = object->GetComponent<CanvasGroup>(); group && group->isActiveAndEnabled())
        alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
    if (alpha <= 0.0f) return;
    if (auto* layout = object->GetComponent<LayoutGroup>(); layout && layout->isActiveAndEnabled())
        layout->SetLayout();
    PaintGraphics(*object, list, alpha, scale);
    for (Transform* child : node.children())
        PaintTree(*child, list, alpha, scale);
}

void UIPainter::PaintGraphics(GameObject& object, UIDrawList& list, float alpha, float scale) {
    _graphics.clear();
    object.GetComponents<Graphic>(_graphics);
    for (Graphic* graphic : _graphics) {
        const RectTransform* rect = graphic->rectTransform();
        if (!graphic->isActiveAndEnabled() || !rect) continue;
        graphic->Paint(UIPaint{list, rect->localToScreenMatrix(), alpha, scale});
    }
}

void UIPainter::PaintWorldTexts(const Camera& camera, UIDrawList& list) {
    const float halfHeight = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    for (WorldText* text : WorldText::allWorldTexts()) {
        if (!(camera.cullingMask & (1 << text->gameObject()->layer())) || text->text().empty()) continue;
        const glm::vec3 screen = camera.WorldToScreenPoint(text->transform()->position());
        if (screen.z <= camera.nearClipPlane || screen.z >= camera.farClipPlane) continue;
        const float pixelsPerMetre =
            static_cast<float>(camera.pixelHeight()) /
            (2.0f * (camera.orthographic ? camera.orthographicSize : screen.z * halfHeight));
        const float pixelsPerPoint =
            pixelsPerMetre * WorldText::kMetresPerPoint * std::abs(text->transform()->lossyScale().x);
        const float glyphPixels =
            std::max(kWorldGlyphStep,
                     std::round(text->fontSize() * pixelsPerPoint / kWorldGlyphStep) * kWorldGlyphStep);
        text->UpdateLayout(glyphPixels / std::max(text->fontSize(), 1e-3f));
        const glm::mat3 toScreen(glm::vec3(pixelsPerPoint, 0, 0), glm::vec3(0, pixelsPerPoint, 0),
                                 glm::vec3(screen.x, screen.y, 1));
        text->PaintGlyphs(UIPaint{list, toScreen, 1.0f, pixelsPerPoint}, glm::vec2(0.0f));
    }
}

} // namespace Engine
