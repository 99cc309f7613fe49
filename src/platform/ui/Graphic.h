#pragma once
#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/render/DrawItems.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

class Texture;

/// What a graphic paints with: the frame's triangles, the element's matrix to screen pixels, the
/// alpha inherited from canvas groups and the canvas's scale factor (pixels per unit).
struct UIPaint {
    UIDrawList& list;
    glm::mat3 toScreen;
    float alpha;
    float scale;

    /// Adds a rectangle of the element's space with these texture coordinates (min, max) and colour.
    void Quad(const Texture* texture, const Rect& area, glm::vec2 uvMin, glm::vec2 uvMax,
              glm::vec4 color) const;
    /// Adds a triangle of the element's space; each corner has its texture coordinate.
    void Triangle(const Texture* texture, const glm::vec2 (&points)[3], const glm::vec2 (&uvs)[3],
                  glm::vec4 color) const;
};

/// Base of what a canvas draws (images, texts). Its object gets a RectTransform. A raycast target
/// is what pointers hit: the top-most one under a pointer receives its events and hides what is
/// behind it. Drawn while live.
class Graphic : public Behaviour {
public:
    Color color() const { return _color; }
    void SetColor(Color color) { _color = color; }
    bool raycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }
    /// A colour multiplied in on top (a button's pressed tint); not saved.
    Color tint = Color::white;

    RectTransform* rectTransform() const { return GetComponent<RectTransform>(); }
    /// The colour drawn: colour times tint times the inherited alpha.
    glm::vec4 DrawnColor(float alpha) const;

    /// Adds this graphic's triangles to the frame.
    virtual void Paint(const UIPaint& paint) = 0;

    void Awake() override;

    template <class V> void Fields(V& v) {
        v("color", _color);
        v("raycastTarget", _raycastTarget);
    }

protected:
    Graphic() = default;
    /// False for graphics placed in the scene rather than on a canvas.
    virtual bool onCanvas() const { return true; }

private:
    Color _color = Color::white;
    bool _raycastTarget = true;
};

} // namespace Engine
