/*
 * Carries one file's address, version and size for the download manager, passes progress on to an
 * optional callback and cuts the path out of the address.
 */
#include "runtime/download/TovDownloadRequest.h"

#include <utility>

namespace Tovane::Download {

TovDownloadRequest::TovDownloadRequest(std::string uri, int version, int fileSize, bool isSilenced,
                                       std::function<void(float)> downloadProgressCallback)
    : Uri(std::move(uri)), Version(version), FileSize(fileSize), IsSilenced(isSilenced),
      DownloadProgressCallback(std::move(downloadProgressCallback)) {}

void TovDownloadRequest::CurrentProgress(float progress) {
    _currentProgress = progress;
    if (DownloadProgressCallback) DownloadProgressCallback(progress);
}

// The host ends at the first slash after "://"; without one the path is "/". An address without a
// scheme loses just its query and fragment.
std::string TovDownloadRequest::LocalPath() const {
    std::string_view rest = Uri;
    std::size_t scheme = rest.find("://");
    if (scheme != std::string_view::npos) {
        rest.remove_prefix(scheme + 3);
        std::size_t slash = rest.find('/');
        rest = slash == std::string_view::npos ? std::string_view("/") : rest.substr(slash);
    }
    return std::string(rest.substr(0, rest.find_first_of("?#")));
}

} // namespace Tovane::Download
