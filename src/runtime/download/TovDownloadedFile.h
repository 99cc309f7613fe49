#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Texture.h"

namespace Tovane::Download {

enum class FileTypes { AssetBundle = 0, AudioClip = 1, MovieTexture = 2, Texture2D = 3, Bytes = 4, Text = 5 };

/// A downloaded file turned into what it holds; the kinds below carry the payload.
class TovDownloadedFile {
public:
    virtual ~TovDownloadedFile() = default;
    FileTypes FileType;

protected:
    explicit TovDownloadedFile(FileTypes fileType) : FileType(fileType) {}
};

using DownloadedFilePtr = std::shared_ptr<TovDownloadedFile>;

/// A PNG image; the file owns the texture.
class TovDownloadedTexture2D final : public TovDownloadedFile {
public:
    explicit TovDownloadedTexture2D(Engine::Texture2D* texture);
    ~TovDownloadedTexture2D() override;
    TovDownloadedTexture2D(const TovDownloadedTexture2D&) = delete;
    TovDownloadedTexture2D& operator=(const TovDownloadedTexture2D&) = delete;
    Engine::Texture2D* Texture2D;
};

/// A body kept as it came (videos).
class TovDownloadedBytes final : public TovDownloadedFile {
public:
    explicit TovDownloadedBytes(std::vector<std::uint8_t> bytes)
        : TovDownloadedFile(FileTypes::Bytes), Bytes(std::move(bytes)) {}
    std::vector<std::uint8_t> Bytes;
};

/// A JSON text.
class TovDownloadedText final : public TovDownloadedFile {
public:
    explicit TovDownloadedText(std::string text)
        : TovDownloadedFile(FileTypes::Text), Text(std::move(text)) {}
    std::string Text;
};

} // namespace Tovane::Download
