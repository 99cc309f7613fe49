#pragma once

namespace Engine {

class Texture2D;

/// Shapes drawn in code for images without a sprite, shared for the process: white with soft
/// (anti-aliased) edges, tinted by the image's colour.
namespace Sprites {
/// A disc filling the texture; its quarters are the corners of rounded panels.
Texture2D* Circle();
/// A ring whose width is a fifth of its radius (countdown rings).
Texture2D* Ring();
} // namespace Sprites

} // namespace Engine
