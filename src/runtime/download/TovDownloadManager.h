#pragma once
#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/net/WebRequest.h"
#include "runtime/download/DownloadCache.h"
#include "runtime/download/TovDownloadRequest.h"
#include "runtime/download/TovDownloadedFile.h"
#include "runtime/logging/TovLog.h"

namespace Tovane::Download {

/// Downloads files one after another over the engine's web requests, retries each failed file up to
/// MaxTryCount more times, turns each answer into a file by its content type (JSON text, PNG image,
/// video or other binary bytes) and reports each file and the whole batch. Several download routines may
/// wait; a lock lets one work at a time. Main thread only.
class TovDownloadManager final : public Engine::Behaviour {
public:
    /// Requests with their files, in the order they completed.
    using DownloadedFiles = std::vector<std::pair<DownloadRequestPtr, DownloadedFilePtr>>;

    /// A request ended: with its file, or null (failed, silenced or of no known type).
    Engine::Event<const DownloadRequestPtr&, const DownloadedFilePtr&> DownloadCompleted;
    /// A batch ended; every file that came.
    Engine::Event<const DownloadedFiles&> AllDownloadsAreCompleted;
    /// A file failed its last try.
    Engine::Event<> ConnectionLost;

    DownloadRequestPtr CurrentDownloadRequest;
    float CurrentProgress = 0;
    /// Real seconds a download may go without receiving a byte before it counts as failed.
    float TimeoutDuration = 30;
    /// Retries of a failed file: it is tried MaxTryCount + 1 times at most.
    int MaxTryCount = 2;
    /// A larger answer fails.
    std::size_t MaxFileBytes = Engine::WebRequest::DefaultMaxResponseBytes;

    Logging::TovLog Log{"TovDownloadManager", Logging::DebugLevels::Error};

    template <class V> void Fields(V& v) {
        v("TimeoutDuration", TimeoutDuration);
        v("MaxTryCount", MaxTryCount);
    }

    /// Starts a batch: false (logged) while one is running. AllDownloadsAreCompleted follows once the
    /// queue is empty (at once for an empty list).
    bool DownloadFiles(const std::vector<DownloadRequestPtr>& requests);
    /// Queues one request (a request already queued is not queued again); DownloadCompleted follows.
    void DownloadFile(const DownloadRequestPtr& request);
    /// Downloads the current request again.
    void ContinueDownloadAndCache();
    /// Whether the download cache holds the request's address in its version (remembered for the
    /// last address and version asked).
    bool AlreadyDownloaded(const TovDownloadRequest& request);
    /// Sum of the queued FileSize values; -1 when any is unknown.
    int GetTotalDownloadSize() const;
    /// Sum of the downloaded FileSize values plus the current file's downloaded part; -1 when any
    /// is unknown.
    int GetDownloadedFileSize() const;
    /// Downloaded over total; -1 when the total is 0 or less.
    float GetTotalDownloadProgress() const;
    /// Does nothing: cached files are checked when they are asked for.
    void ControlCachedFiles() {}

private:
    Engine::Routine DownloadAndCache();
    Engine::Routine ControlLoop();
    /// Every 0.1 s of a running download: logs the progress and marks the download timed out (and
    /// aborts it) when a whole TimeoutDuration passed without a byte arriving.
    void WatchProgress(Engine::WebRequest& web);
    /// The wait of a running download: watches it every 0.1 s; true once it is done.
    bool WatchUntilDone();
    void StartDownloadRoutine();
    void Respond();
    void HandleDownloadCompletion(const DownloadRequestPtr& request, const DownloadedFilePtr& file);
    DownloadedFilePtr Classify(const DownloadAnswer& answer);
    void RemoveFromQueue(const DownloadRequestPtr& request);
    bool IsQueued(const DownloadRequestPtr& request) const;

    std::deque<DownloadRequestPtr> _downloadQueue;
    DownloadedFiles _downloadedFiles;
    bool _locked = false;
    double _downloadStartTime = 0;
    /// The running transfer and when the watchdog looks at it next.
    Engine::WebRequest* _web = nullptr;
    double _nextCheck = 0;
    float _lastProgress = 0;
    std::size_t _lastDownloadedBytes = 0;
    bool _timedOut = false;
    bool _willRetry = false;
    int _tryCount = 0;
    std::string _previousUrl;
    int _previousVersion = 0;
    bool _previousCachingState = false;
    Engine::Event<const DownloadRequestPtr&, const DownloadedFilePtr&>::Handle _completionHandler = 0;
    Engine::RoutineHandle _controlLoop;
};

} // namespace Tovane::Download
