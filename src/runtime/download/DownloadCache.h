#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Tovane::Download {

/// An answer as the download manager classifies it, from the network or the download cache.
struct DownloadAnswer {
    std::string contentType;
    std::string body;
};

/// Downloads kept on the device by address and version, in the cache folder "TovDownloads". Each
/// entry is one file (address, content type, body) written whole, so a cut write leaves the old
/// entry or none. Main thread only.
class DownloadCache {
public:
    static constexpr const char* FolderName = "TovDownloads";

    /// Whether an entry for the address in this version is stored (Load still checks it).
    static bool IsVersionCached(std::string_view url, int version);
    /// The stored answer; none when there is no readable entry for the address in this version.
    static std::optional<DownloadAnswer> Load(std::string_view url, int version);
    /// Stores the answer, replacing an older one of the same address and version.
    static void Store(std::string_view url, int version, const DownloadAnswer& answer);

private:
    static std::string EntryName(std::string_view url, int version);
};

} // namespace Tovane::Download
