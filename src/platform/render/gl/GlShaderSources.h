#pragma once

namespace Engine::Gl {

/// GLSL 3.30 core sources of the built-in programs.
extern const char* const kMeshVertex;
/// Lit or unlit surface colour times texture, then fog: linear, exp or exp² by distance from the
/// camera, coloured by RenderSettings, the global colour or the global gradient (sampled by the
/// fragment's height on the screen).
extern const char* const kMeshFragment;
/// Pixel-space triangles with a texture and a vertex colour.
extern const char* const kUIVertex;
extern const char* const kUIFragment;
/// A triangle covering the target, for copies and the blur.
extern const char* const kFullScreenVertex;
extern const char* const kCopyFragment;
/// One direction of a 9-tap Gaussian (5 taps with linear filtering).
extern const char* const kBlurFragment;

} // namespace Engine::Gl
