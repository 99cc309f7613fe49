#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/render/GpuSlot.h"

namespace Engine {

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Repeat, Clamp };

/// Base of the textures a material, an image or a camera can use: a size in pixels and how it is
/// sampled. The GPU copy is made by the backend on first use.
class Texture : public Object {
public:
    ~Texture() override;

    int width() const { return _width; }
    int height() const { return _height; }
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Clamp;

    /// Backend use only.
    GpuSlot& gpu() const { return _gpu; }

protected:
    Texture(std::string name, int width, int height);
    void DestroyNow() override { delete this; }
    void Resize(int width, int height);

private:
    int _width;
    int _height;
    mutable GpuSlot _gpu;
};

/// A texture whose pixels live in memory (RGBA, 8 bits a channel, first row at the bottom), from a
/// PNG file or made in code. Changes reach the GPU after Apply.
class Texture2D final : public Texture {
public:
    Texture2D(int width, int height, std::string name = "Texture2D");

    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    /// Hands the pixel changes to the GPU at the next draw.
    void Apply() { ++_version; }
    const std::vector<std::uint8_t>& pixels() const { return _pixels; }
    std::vector<std::uint8_t>& mutablePixels() { return _pixels; }
    std::uint32_t version() const { return _version; }

    /// Reads a PNG file; null after logging an error that names the file.
    static Texture2D* LoadPng(const std::string& file);
    /// Replaces the size and pixels with those of a PNG image held in memory; false, with the texture
    /// unchanged and outError saying why, when the bytes are no image.
    [[nodiscard]] bool LoadImage(std::span<const std::uint8_t> bytes, std::string& outError);
    /// A gradient from bottom to top, 1 pixel wide (fog gradients are sampled by screen height).
    static Texture2D* VerticalGradient(Color bottom, Color top, int height = 256);
    /// Shared 1x1 textures, alive for the process.
    static Texture2D* white();
    /// Drawn where a texture is missing: plain magenta.
    static Texture2D* missing();

private:
    void CopyRgba(const std::uint8_t* rgba);

    std::vector<std::uint8_t> _pixels;
    std::uint32_t _version = 1;
};

} // namespace Engine
