/*
 * Sets up a render texture on its base class and raises its version when SetSize asks for a size
 * other than the current one.
 */
#include "platform/render/RenderTexture.h"

namespace Engine {

RenderTexture::RenderTexture(int width, int height, int depthBits, std::string name)
    : Texture(std::move(name), width, height), _depthBits(depthBits) {}

void RenderTexture::SetSize(int width, int height) {
    if (width == this->width() && height == this->height()) return;
    Resize(width, height);
    ++_version;
}

} // namespace Engine
