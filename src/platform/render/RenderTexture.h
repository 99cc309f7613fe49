#pragma once
#include "platform/render/Texture.h"

namespace Engine {

/// A texture a camera draws into (colour and, when asked, a depth buffer), which images and
/// materials can then show. The GPU storage is made by the backend on first use.
class RenderTexture final : public Texture {
public:
    /// depthBits 0 for no depth buffer, else 16, 24 or 32.
    RenderTexture(int width, int height, int depthBits = 24, std::string name = "RenderTexture");

    int depth() const { return _depthBits; }
    /// Changes the size; the contents are lost.
    void SetSize(int width, int height);
    std::uint32_t version() const { return _version; }

private:
    int _depthBits;
    std::uint32_t _version = 1;
};

} // namespace Engine
