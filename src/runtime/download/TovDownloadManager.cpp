/*
 * Downloads queued requests one at a time, from the device cache or the network, and reports each
 * file and then the whole batch. DownloadFile queues a request and starts a DownloadAndCache
 * routine; the routines share _locked, so one works while the others wait frame by frame. A
 * finished routine unlocks, raises DownloadCompleted and starts a successor, while a failed one
 * sets _willRetry so that the same request runs again. ControlLoop watches the queue beside them
 * and, once it is empty, lets Respond stop the remaining routines and raise
 * AllDownloadsAreCompleted.
 */
#include "runtime/download/TovDownloadManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/net/Reachability.h"
#include "platform/reflection/Reflect.h"

TOV_COMPONENT(Tovane::Download::TovDownloadManager);

namespace Tovane::Download {
namespace {

double Now() {
    return Engine::Time::realtimeSinceStartup;
}

/// "Application/JSON; charset=utf-8" -> "application/json".
std::string MediaType(std::string_view contentType) {
    // Without a semicolon find gives npos and the whole text is taken. "Image/PNG ; q=1" is cut to
    // "Image/PNG ", then loses its trailing space and its capitals.
    std::string_view type = contentType.substr(0, contentType.find(';'));
    while (!type.empty() && type.back() == ' ')
        type.remove_suffix(1);
    std::string lower(type);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

std::vector<std::uint8_t> Bytes(const std::string& body) {
    return {body.begin(), body.end()};
}

} // namespace

// Starts a batch, or returns false without touching the queue while the lock is held. The previous
// batch's results are dropped here, and a request listed twice is queued once. An empty list is
// answered within the call, through Respond.
bool TovDownloadManager::DownloadFiles(const std::vector<DownloadRequestPtr>& requests) {
    Log.Debug(std::to_string(requests.size()) + " files will be downloaded");
    if (_locked) {
        Log.Warning("Download system is LOCKED!", "DownloadFiles");
        return false;
    }
    _downloadQueue.clear();
    _downloadedFiles.clear();
    for (const DownloadRequestPtr& request : requests)
        DownloadFile(request);
    if (requests.empty()) {
        Log.Debug("All files are already downloaded. No need to download anything.");
        Respond();
        return true;
    }
    // Added after the routines have started, yet in time: DownloadAndCache gives up at least one
    // frame before it raises DownloadCompleted, even for a cached file.
    _completionHandler =
        DownloadCompleted.Add([this](const DownloadRequestPtr& request, const DownloadedFilePtr& file) {
            HandleDownloadCompletion(request, file);
        });
    _controlLoop = StartCoroutine(ControlLoop());
    return true;
}

void TovDownloadManager::DownloadFile(const DownloadRequestPtr& request) {
    if (IsQueued(request)) {
        Log.Debug("File is already in queue: " + request->LocalPath(), "DownloadFile");
        return;
    }
    // Queued before the routine starts, so a free manager begins this file at once.
    _downloadQueue.push_back(request);
    StartDownloadRoutine();
    Log.Debug("File is added to queue: " + request->LocalPath());
}

// Resumes the current request instead of taking the next one: _willRetry makes the new routine
// keep CurrentDownloadRequest and its try count. The lock must be released first, or that routine
// would wait on it. A download must have been begun before, since the routine uses
// CurrentDownloadRequest.
void TovDownloadManager::ContinueDownloadAndCache() {
    _willRetry = true;
    _locked = false;
    StartDownloadRoutine();
}

// Remembers the answer for the last address and version, which saves a file check on repeated
// questions. Versions of 0 or below are not cached. A remembered true can be out of date, so
// DownloadAndCache still falls back to the network when Load finds nothing.
bool TovDownloadManager::AlreadyDownloaded(const TovDownloadRequest& request) {
    if (request.Version <= 0) return false;
    if (request.Uri == _previousUrl && request.Version == _previousVersion) return _previousCachingState;
    _previousUrl = request.Uri;
    _previousVersion = request.Version;
    _previousCachingState = DownloadCache::IsVersionCached(request.Uri, request.Version);
    return _previousCachingState;
}

int TovDownloadManager::GetTotalDownloadSize() const {
    int total = 0;
    for (const DownloadRequestPtr& request : _downloadQueue) {
        // A size of -1 means unknown, and one unknown size makes the whole sum unknown.
        if (request->FileSize == -1) return -1;
        total += request->FileSize;
    }
    return total;
}

int TovDownloadManager::GetDownloadedFileSize() const {
    int downloaded = 0;
    for (const auto& [request, file] : _downloadedFiles) {
        if (request->FileSize == -1) return -1;
        downloaded += request->FileSize;
    }
    if (CurrentDownloadRequest)
        downloaded += static_cast<int>(std::lround(CurrentDownloadRequest->FileSize * CurrentProgress));
    return downloaded;
}

float TovDownloadManager::GetTotalDownloadProgress() const {
    const int total = GetTotalDownloadSize();
    // Covers both an unknown size and an empty queue, and keeps the division below from a zero
    // total.
    if (total <= 0) return -1;
    return static_cast<float>(GetDownloadedFileSize()) / static_cast<float>(total);
}

void TovDownloadManager::StartDownloadRoutine() {
    StartCoroutine(DownloadAndCache());
}

Engine::Routine TovDownloadManager::ControlLoop() {
    // A request leaves the queue in the same step that raises its DownloadCompleted, so the last
    // file is already recorded when this loop sees the queue empty.
    while (!_downloadQueue.empty())
        co_yield nullptr;
    Respond();
}

void TovDownloadManager::Respond() {
    DownloadCompleted.Remove(_completionHandler);
    // The successor started after the last file holds the lock while it waits for a new request.
    // It is stopped below, so the lock has to be cleared here or the next DownloadFiles would be
    // refused.
    _locked = false;
    StopAllCoroutines();
    Log.Debug("Response is sent. Downloaded File Count: " + std::to_string(_downloadedFiles.size()));
    // Raised last, with the lock free and the old routines stopped, so a subscriber can start a
    // new batch here without having its routines stopped too.
    AllDownloadsAreCompleted.Raise(_downloadedFiles);
}

Engine::Routine TovDownloadManager::DownloadAndCache() {
    // No yield lies between seeing the lock free and taking it, so two routines cannot both pass.
    while (_locked)
        co_yield nullptr;
    _locked = true;
    if (_downloadQueue.empty()) co_yield Engine::WaitUntil{[this] { return !_downloadQueue.empty(); }};
    while (Engine::Reachability::Current() == Engine::NetworkReachability::NotReachable) {
        Log.Debug("Internet is NOT reachable!", "DownloadAndCache");
        co_yield Engine::WaitForSecondsRealtime{1};
    }
    if (_downloadQueue.empty()) {
        co_yield Engine::WaitForFixedUpdate{};
        co_return;
    }
    // A retry skips this block: it keeps the request and, above all, _tryCount, which would
    // otherwise restart at 0 and never reach the limit.
    if (!_willRetry) {
        CurrentDownloadRequest = _downloadQueue.front();
        CurrentProgress = 0;
        _tryCount = 0;
        _lastProgress = 0;
        _timedOut = false;
        _downloadStartTime = Now();
    }
    DownloadRequestPtr request = CurrentDownloadRequest;
    Log.Debug("Downloading File: TovDownloadRequest - " + request->Uri, "DownloadAndCache");

    DownloadAnswer answer;
    bool ok = false;
    std::shared_ptr<Engine::WebRequest> web;
    std::optional<DownloadAnswer> cached;
    if (AlreadyDownloaded(*request) && (cached = DownloadCache::Load(request->Uri, request->Version))) {
        answer = std::move(*cached);
        // No request is sent for a cached answer, so code and error are reset rather than left
        // over from an earlier attempt.
        request->LastResponseCode = 0;
        request->LastError.clear();
        ok = true;
    } else {
        web = Engine::WebRequest::Get(request->Uri);
        // Stalls are caught by WatchProgress; a slow but moving download may take as long as it needs.
        web->timeout = 0;
        web->maxResponseBytes = MaxFileBytes;
        web->SendWebRequest();
        // Reset for each attempt, because a retry skips the block above and would otherwise
        // inherit the last timeout and count as failed.
        _timedOut = false;
        _lastDownloadedBytes = 0;
        _downloadStartTime = Now();
        // One wait for the whole transfer (the watchdog runs inside it), so a running download
        // allocates nothing per frame. The predicate holds only this: g++ 12 destroys a temporary
        // of a co_yield operand twice, which only something with nothing to free survives.
        _nextCheck = Now() + 0.1;
        // Borrowed pointer for WatchUntilDone: the shared_ptr in this routine's frame keeps the
        // request alive during the wait, and the pointer is cleared right after it.
        _web = web.get();
        co_yield Engine::WaitUntil{[this] { return WatchUntilDone(); }};
        _web = nullptr;
        request->LastResponseCode = web->responseCode();
        request->LastError = web->error();
        // A timed-out transfer counts as failed whatever result the aborted request reports.
        ok = !_timedOut && web->result() == Engine::WebRequest::Result::Success;
        if (ok) answer = {web->GetResponseHeader("Content-Type"), web->text()};
    }
    _downloadStartTime = Now();
    CurrentProgress = 1;
    request->CurrentProgress(1);
    // A cached file gets here without any transfer wait. This frame keeps its completion out of
    // the call that started the routine.
    co_yield nullptr;

    if (ok) {
        if (web && request->Version > 0) {
            DownloadCache::Store(request->Uri, request->Version, answer);
            // AlreadyDownloaded may have remembered "not cached" for this address just before the
            // download; clearing it makes the next question look at the disk again.
            _previousUrl.clear();
        }
        _willRetry = false;
        // A silenced request completes with a null file, so it is left out of the batch's results.
        DownloadedFilePtr file = request->IsSilenced ? nullptr : Classify(answer);
        Log.Debug("Download Completed. File: " + request->Uri, "DownloadAndCache");
        // Dequeued and unlocked before the event, so a subscriber may queue the same request again
        // and have it accepted. The successor is started afterwards and waits if the subscriber's
        // routine already took the lock.
        RemoveFromQueue(request);
        _locked = false;
        DownloadCompleted.Raise(request, file);
        StartDownloadRoutine();
        if (web) web->Dispose();
        co_yield Engine::WaitForFixedUpdate{};
        co_return;
    }
    _locked = false;
    // Cleared for the case of giving up: the next routine must take the front of the queue, not
    // repeat this request.
    _willRetry = false;
    // The limit counts retries after the first attempt. With a limit of 3, _tryCount goes from 0
    // to 3 and the fourth failure gives up. The files still queued are taken over by the routines
    // already waiting on the lock.
    if (_tryCount == MaxTryCount) {
        RemoveFromQueue(request);
        Log.Error("Error while downloading: " + request->Uri);
        ConnectionLost.Raise();
        DownloadCompleted.Raise(request, nullptr);
        co_return;
    }
    ++_tryCount;
    // The flag belongs to the manager, not to the routine, so whichever routine takes the lock
    // next repeats this request.
    _willRetry = true;
    StartDownloadRoutine();
}

// The wait's predicate: it samples progress at most every 0.1 seconds, however often it is asked.
// isDone is read again at the end because WatchProgress may have aborted the request.
bool TovDownloadManager::WatchUntilDone() {
    if (!_web->isDone() && Now() >= _nextCheck) {
        WatchProgress(*_web);
        _nextCheck = Now() + 0.1;
    }
    return _web->isDone();
}

void TovDownloadManager::WatchProgress(Engine::WebRequest& web) {
    const float progress = web.downloadProgress();
    CurrentProgress = progress;
    CurrentDownloadRequest->CurrentProgress(progress);
    const double passed = Now() - _downloadStartTime;
    // Formatted only when shown: this runs ten times a second.
    if (Logging::TovLog::IsDebugModeOn && Log.DebugLevel <= Logging::DebugLevels::Debug)
        Log.Debug("Last Progress > " + std::to_string(_lastProgress) + " Current Progress > " +
                  std::to_string(progress) + " Time Passed > Total Seconds > " + std::to_string(passed));
    // Stalls are judged per window, not per sample. With a TimeoutDuration of 10, a count that
    // rose from 0 to 500 by the first check past 10 seconds is stored and a new window starts; if
    // it is still 500 when that one has passed, the request is aborted. A stall can therefore last
    // nearly two windows before it is noticed.
    if (passed <= TimeoutDuration) return;
    if (web.downloadedBytes() == _lastDownloadedBytes) {
        Log.Warning("TimeOut");
        _timedOut = true;
        web.Abort();
        return;
    }
    _lastProgress = progress;
    _lastDownloadedBytes = web.downloadedBytes();
    _downloadStartTime = Now();
}

// Chooses the file type by media type alone. Null stands for an unknown type or an unreadable
// image; the caller still treats the download as complete, so the request leaves the queue without
// a retry.
DownloadedFilePtr TovDownloadManager::Classify(const DownloadAnswer& answer) {
    const std::string type = MediaType(answer.contentType);
    if (type == "application/json") return std::make_shared<TovDownloadedText>(answer.body);
    if (type == "image/png") {
        auto* texture = new Engine::Texture2D(2, 2, "TovDownloadedTexture2D");
        auto file = std::make_shared<TovDownloadedTexture2D>(texture);
        std::string error;
        if (texture->LoadImage(Bytes(answer.body), error)) return file;
        Log.Error("The PNG image cannot be read: " + error);
        return nullptr;
    }
    if (type.starts_with("video/") || type == "application/octet-stream")
        return std::make_shared<TovDownloadedBytes>(Bytes(answer.body));
    // This engine has no asset bundles, so no other type is known.
    Log.Error("UNKNOWN_FILE_TYPE");
    return nullptr;
}

void TovDownloadManager::HandleDownloadCompletion(const DownloadRequestPtr& request,
                                                  const DownloadedFilePtr& file) {
    Log.Debug("[TovDownloadManager] File downloaded: " + request->LocalPath(), "HandleDownloadCompletion");
    if (!file) {
        Log.Warning("Downloaded file is NULL. File: " + request->LocalPath());
        return;
    }
    auto known = std::find_if(_downloadedFiles.begin(), _downloadedFiles.end(),
                              [&](const auto& entry) { return entry.first == request; });
    // A request that completes more than once in a batch keeps its first file.
    if (known == _downloadedFiles.end()) _downloadedFiles.emplace_back(request, file);
}

void TovDownloadManager::RemoveFromQueue(const DownloadRequestPtr& request) {
    auto found = std::find(_downloadQueue.begin(), _downloadQueue.end(), request);
    // A request that is no longer queued is no error.
    if (found != _downloadQueue.end()) _downloadQueue.erase(found);
}

bool TovDownloadManager::IsQueued(const DownloadRequestPtr& request) const {
    // Compares pointers, not contents: two request objects with the same address and version are
    // queued separately.
    return std::find(_downloadQueue.begin(), _downloadQueue.end(), request) != _downloadQueue.end();
}

} // namespace Tovane::Download
