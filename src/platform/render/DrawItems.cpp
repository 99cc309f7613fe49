/*
 * Appends UI triangles to one vertex array and extends the last batch while the texture stays the
 * same, which keeps the drawing order.
 */
#include "platform/render/DrawItems.h"

namespace Engine {

void UIDrawList::Reserve(const Texture* texture, std::uint32_t count) {
    // Must run before the vertices are added: a new batch starts at the current vertex count.
    if (batches.empty() || batches.back().texture != texture)
        batches.push_back({texture, static_cast<std::uint32_t>(vertices.size()), 0});
    batches.back().count += count;
}

void UIDrawList::AddQuad(const Texture* texture, const UIVertex (&corners)[4]) {
    Reserve(texture, 6);
    vertices.insert(vertices.end(), {corners[0], corners[1], corners[2], corners[0], corners[2], corners[3]});
}

void UIDrawList::AddTriangle(const Texture* texture, const UIVertex& a, const UIVertex& b,
                             const UIVertex& c) {
    Reserve(texture, 3);
    vertices.insert(vertices.end(), {a, b, c});
}

} // namespace Engine
