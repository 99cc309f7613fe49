#pragma once
#include <functional>
#include <memory>
#include <string>

namespace Tovane::Download {

/// One file to download: where from, in which version, how large it is said to be.
class TovDownloadRequest {
public:
    /// version: 0 downloads every time; above 0 keeps the file in the download cache under that
    /// version, so the same address in the same version is answered from the device. fileSize in
    /// bytes, -1 when not known. A silenced request completes without a file.
    TovDownloadRequest(std::string uri, int version = 0, int fileSize = -1, bool isSilenced = false,
                       std::function<void(float)> downloadProgressCallback = {});

    std::string Uri;
    int Version;
    int FileSize;
    bool IsSilenced;
    std::function<void(float)> DownloadProgressCallback;

    /// 0 to 1; setting it calls the progress callback.
    float CurrentProgress() const { return _currentProgress; }
    void CurrentProgress(float progress);

    /// The address's path without scheme, host, query or fragment ("/videos/a.mp4").
    std::string LocalPath() const;

    /// The HTTP status and the transfer's error text of the last attempt (0 and empty when the
    /// answer came from the download cache). Set by the download manager.
    long LastResponseCode = 0;
    std::string LastError;

private:
    float _currentProgress = 0;
};

using DownloadRequestPtr = std::shared_ptr<TovDownloadRequest>;

} // namespace Tovane::Download
