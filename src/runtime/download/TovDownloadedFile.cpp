/*
 * The texture dies with its file object, so a pointer copied out must not outlive it.
 */
#include "runtime/download/TovDownloadedFile.h"

namespace Tovane::Download {

TovDownloadedTexture2D::TovDownloadedTexture2D(Engine::Texture2D* texture)
    : TovDownloadedFile(FileTypes::Texture2D), Texture2D(texture) {}

TovDownloadedTexture2D::~TovDownloadedTexture2D() {
    Engine::Object::DestroyImmediate(Texture2D);
}

} // namespace Tovane::Download
