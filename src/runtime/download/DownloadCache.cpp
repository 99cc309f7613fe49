/*
 * Keeps downloaded answers as single files that carry their own address. Store joins address,
 * content type and body with newlines and hands them to TovCache; Load reads the file back,
 * compares the address and splits the rest. IsVersionCached only looks for the file, so Load may
 * still return nothing after it said true.
 */
#include "runtime/download/DownloadCache.h"

#include <cstdint>
#include <cstdio>

#include "platform/prefs/DurableFile.h"
#include "runtime/download/TovCache.h"

namespace Tovane::Download {
namespace {

// Addresses hold characters no file name may, so entries are named by a hash; the address is
// stored in the entry too and checked, so a collision reads as a miss.
std::uint64_t Fnv1a(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

} // namespace

std::string DownloadCache::EntryName(std::string_view url, int version) {
    char name[40];
    // At most 16 hex digits, a dash, 11 characters of version and the terminator: 29 of the 40
    // bytes.
    std::snprintf(name, sizeof name, "%016llx-%d", static_cast<unsigned long long>(Fnv1a(url)), version);
    return name;
}

bool DownloadCache::IsVersionCached(std::string_view url, int version) {
    return TovCache::Instance().DoesFileExist(FolderName, EntryName(url, version));
}

std::optional<DownloadAnswer> DownloadCache::Load(std::string_view url, int version) {
    const std::string path = TovCache::Instance().GetFolderPath(FolderName) + EntryName(url, version);
    std::string text, error;
    if (Engine::ReadWholeFile(path, text, error) != Engine::FileReadResult::Read) return std::nullopt;
    std::size_t urlEnd = text.find('\n');
    if (urlEnd == std::string::npos || std::string_view(text).substr(0, urlEnd) != url) return std::nullopt;
    // Only the first two newlines separate, so the body may hold more. In "u\nimage/png\nDATA"
    // urlEnd is 1 and typeEnd 11: the type is the 9 characters from 2, the body starts at 12.
    std::size_t typeEnd = text.find('\n', urlEnd + 1);
    if (typeEnd == std::string::npos) return std::nullopt;
    return DownloadAnswer{text.substr(urlEnd + 1, typeEnd - urlEnd - 1), text.substr(typeEnd + 1)};
}

void DownloadCache::Store(std::string_view url, int version, const DownloadAnswer& answer) {
    // A newline in the address or type would shift the split in Load, so such an answer is not
    // kept.
    if (url.find('\n') != std::string_view::npos || answer.contentType.find('\n') != std::string::npos)
        return;
    std::string entry = std::string(url) + "\n" + answer.contentType + "\n" + answer.body;
    TovCache::Instance().WriteFile(FolderName, EntryName(url, version),
                                   {reinterpret_cast<const std::uint8_t*>(entry.data()), entry.size()});
}

} // namespace Tovane::Download
