/*
 * Implements the texture base and the texture whose pixels live in memory. Pixels fill one byte
 * array row by row, four bytes each. Images are decoded by stb_image, always to four channels, and
 * copied in by CopyRgba, which takes as many bytes as _pixels holds, so the array must have the
 * decoded size first.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>

#include <stb_image.h>

#include "platform/core/Debug.h"
#include "platform/render/RenderBackend.h"

namespace Engine {
namespace {

// Clamps, then rounds to nearest: 0.5 gives 127.5 and so 128, while 1.2 gives 255.
std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

Texture2D* Filled(Color color, const char* name) {
    auto* texture = new Texture2D(1, 1, name);
    texture->SetPixel(0, 0, color);
    return texture;
}

} // namespace

// Sizes below 1 become 1, so there is at least one pixel and the clamping in GetPixel has a valid
// range.
Texture::Texture(std::string name, int width, int height)
    : Object(std::move(name)), _width(std::max(width, 1)), _height(std::max(height, 1)) {}

Texture::~Texture() {
    RenderBackend::ReleaseTexture(_gpu);
}

void Texture::Resize(int width, int height) {
    _width = std::max(width, 1);
    _height = std::max(height, 1);
}

// The array is sized from the base's corrected size, not the parameters. Filling it with 255 makes
// a new texture opaque white.
Texture2D::Texture2D(int width, int height, std::string name)
    : Texture(std::move(name), width, height),
      _pixels(static_cast<std::size_t>(this->width()) * static_cast<std::size_t>(this->height()) * 4, 255) {}

Color Texture2D::GetPixel(int x, int y) const {
    // Reading outside gives the nearest edge pixel, whereas SetPixel ignores such positions.
    x = std::clamp(x, 0, width() - 1);
    y = std::clamp(y, 0, height() - 1);
    // In a texture 4 pixels wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const std::uint8_t* p = &_pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width()) +
                                      static_cast<std::size_t>(x)) *
                                     4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture2D::SetPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return;
    std::uint8_t* p = &_pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width()) +
                                static_cast<std::size_t>(x)) *
                               4];
    p[0] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[2] = ToByte(color.b);
    p[3] = ToByte(color.a);
}

Texture2D* Texture2D::LoadPng(const std::string& file) {
    int width = 0, height = 0, channels = 0;
    // Our rows run from the bottom, as GL's do.
    stbi_set_flip_vertically_on_load(1);
    stbi_uc* data = stbi_load(file.c_str(), &width, &height, &channels, 4);
    if (!data) {
        Debug::LogError(file + ": cannot read the image (" + stbi_failure_reason() + ")");
        return nullptr;
    }
    auto* texture = new Texture2D(width, height, file);
    texture->CopyRgba(data);
    stbi_image_free(data);
    return texture;
}

bool Texture2D::LoadImage(std::span<const std::uint8_t> bytes, std::string& outError) {
    int width = 0, height = 0, channels = 0;
    // stb_image keeps this flag between calls, so it is set before each decode.
    stbi_set_flip_vertically_on_load(1);
    stbi_uc* data =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (!data) {
        outError = stbi_failure_reason();
        return false;
    }
    // Nothing is changed until decoding has succeeded, which keeps the old image on failure. Both
    // resizes must precede the copy.
    Resize(width, height);
    _pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    CopyRgba(data);
    stbi_image_free(data);
    Apply();
    return true;
}

void Texture2D::CopyRgba(const std::uint8_t* rgba) {
    std::copy(rgba, rgba + _pixels.size(), _pixels.begin());
}

Texture2D* Texture2D::VerticalGradient(Color bottom, Color top, int height) {
    auto* texture = new Texture2D(1, height, "Gradient");
    // With height 256, row 0 is exactly bottom and row 255 exactly top. The max avoids dividing by
    // zero at height 1, which gives bottom alone.
    for (int y = 0; y < texture->height(); ++y)
        texture->SetPixel(0, y, Color::Lerp(bottom, top, static_cast<float>(y) / std::max(height - 1, 1)));
    return texture;
}

// All callers share this one object, so painting on it would change it for everyone.
Texture2D* Texture2D::white() {
    static Texture2D* texture = Filled(Color::white, "White");
    return texture;
}

Texture2D* Texture2D::missing() {
    static Texture2D* texture = Filled(Color::magenta, "Missing");
    return texture;
}

} // namespace Engine
