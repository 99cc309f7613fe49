/*
 * Keeps promotion records and their videos on the device from one start to the next.
 * CacheCrossPromotion finds or adds a record, and the download routine then fetches the video,
 * writes the file, updates the record and saves the list. Both work on one static list, so a
 * pointer into it is good only until the list grows or is replaced. Initialize belongs before the
 * other calls, because it replaces that list with the stored one.
 */
#include "backend/CrossPromoCacheManager.h"

#include <cctype>

#include "platform/core/GameObject.h"
#include "platform/json/JsonRecord.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/system/Guid.h"
#include "runtime/download/TovCache.h"

namespace Tovane::GameMaster {
namespace {

using Download::TovCache;

bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
}

} // namespace

void CrossPromoCacheManager::Initialize() {
    TovCache::Instance().DeleteDirectory(RecycleFolderName);
    Log.Info("Cleared unused cross promotion cache directory");
    _cachedCrossPromotionsInfo = GetInfo();
    Log.Info("Cross Promotion Cache Manager initialized!");
}

CrossPromotionCacheInfo CrossPromoCacheManager::GetInfo() {
    CrossPromotionCacheInfo info;
    const std::string text = Engine::PlayerPrefs::GetString(InfoKey);
    Engine::Json json;
    // Nothing stored is the normal first start and logs no error; only text that cannot be read
    // does.
    if (!text.empty() && !(Engine::TryParseJson(text, json) && Engine::FromJson(json, info)))
        Log.Error("Stored cross promotions cannot be read; starting without them.");
    return info;
}

void CrossPromoCacheManager::SaveInfo() {
    Engine::PlayerPrefs::SetString(InfoKey, Engine::ToJson(_cachedCrossPromotionsInfo).dump());
}

// The pointer leads into the vector, so it must not be kept across a co_yield or a push_back; look
// the record up again instead.
CrossPromotionData* CrossPromoCacheManager::GetCachedPromo(std::string_view promotionId) {
    for (CrossPromotionData& promotion : _cachedCrossPromotionsInfo.Promotions)
        if (promotion.Id == promotionId) return &promotion;
    return nullptr;
}

// Builds the name from the cleaned id and the address's extension. Id "ab/12" with address
// "v/clip.mp4?x=1" is cut to "v/clip.mp4", then "clip.mp4", and gives "ab12.mp4".
std::string CrossPromoCacheManager::VideoFileName(std::string_view id, std::string_view videoUrl) {
    std::string name;
    for (char c : id)
        if (IsNameChar(c) && name.size() < 64) name += c;
    if (name.empty()) return name;
    std::string_view path = videoUrl.substr(0, videoUrl.find_first_of("?#"));
    // Without a slash, find_last_of returns npos, and adding 1 wraps it to 0, so the whole path is
    // taken.
    std::string_view last = path.substr(path.find_last_of('/') + 1);
    std::size_t dot = last.find_last_of('.');
    if (dot == std::string_view::npos) return name;
    std::string_view extension = last.substr(dot + 1);
    bool plain = !extension.empty() && extension.size() <= 8;
    for (char c : extension)
        plain = plain && std::isalnum(static_cast<unsigned char>(c));
    return plain ? name + "." + std::string(extension) : name;
}

// Both parameters are taken by value because the routine is suspended during the download and uses
// them afterwards.
Engine::Routine
CrossPromoCacheManager::CacheCrossPromotion(CrossPromotionData crossPromo,
                                            std::function<void(const CrossPromotionData&)> onComplete) {
    CrossPromotionData* cached = GetCachedPromo(crossPromo.Id);
    // A record whose video never arrived is no hit: the download is tried again.
    if (cached && cached->VideoUrl == crossPromo.VideoUrl && !cached->CachedVideoLocalPath.empty()) {
        onComplete(*cached);
        co_return;
    }
    // Added before the download starts, because the download routine stores its result in an
    // existing record and drops it when there is none.
    if (!cached) _cachedCrossPromotionsInfo.Promotions.push_back(crossPromo);
    co_yield DownloadAndCacheCrossPromoVideo(crossPromo.Id, crossPromo.VideoUrl);
    // Looked up again: the list may have grown while the download ran.
    if (CrossPromotionData* kept = GetCachedPromo(crossPromo.Id)) onComplete(*kept);
}

Download::TovDownloadManager& CrossPromoCacheManager::Downloads() {
    static Engine::Ref<Download::TovDownloadManager> downloads; // reads null once the engine is gone
    if (Download::TovDownloadManager* live = downloads.get()) return *live;
    Engine::GameObject* host = Engine::GameObject::Create("_TovCrossPromoDownloads");
    Engine::Object::DontDestroyOnLoad(host);
    downloads = host->AddComponent<Download::TovDownloadManager>();
    downloads->MaxFileBytes = MaxVideoBytes;
    return *downloads.get();
}

Engine::Routine CrossPromoCacheManager::DownloadAndCacheCrossPromoVideo(std::string promotionId,
                                                                        std::string videoUrl) {
    auto request = std::make_shared<Download::TovDownloadRequest>(videoUrl);
    // Shared with the handler, which may outlive this routine if the engine stops it.
    auto result = std::make_shared<std::optional<Download::DownloadedFilePtr>>();
    Download::TovDownloadManager& downloads = Downloads();
    // Added before DownloadFile, so even a request that completes at once is noticed.
    auto handle = downloads.DownloadCompleted.Add(
        [request, result](const Download::DownloadRequestPtr& done, const Download::DownloadedFilePtr& file) {
            // The manager is shared by all promotion videos, so the handler picks out its own
            // request. A null file still gives the optional a value, which ends the wait for a
            // failed download too.
            if (done == request) *result = file;
        });
    downloads.DownloadFile(request);
    // Named: g++ 12 destroys a temporary of a co_yield operand twice.
    Engine::YieldInstruction arrived = Engine::WaitUntil{[result] { return result->has_value(); }};
    co_yield std::move(arrived);
    // Fetched again rather than through the earlier reference, as the manager may have been
    // replaced during the wait.
    Downloads().DownloadCompleted.Remove(handle);
    // The cast gives null both for a missing file and for one not held as bytes, so one test
    // covers the two.
    auto* video = dynamic_cast<Download::TovDownloadedBytes*>(result->value().get());
    if (!video || request->LastResponseCode != 200) {
        Log.Warning("Status: " + std::to_string(request->LastResponseCode) + " - " + request->LastError);
        co_return;
    }
    TovCache& cache = TovCache::Instance();
    cache.CreateCacheIfNotExist(CacheFolderName);
    const std::string fileName = VideoFileName(promotionId, videoUrl);
    if (fileName.empty()) {
        Log.Error("Promotion id '" + promotionId + "' gives no file name; the video is not cached.");
        co_return;
    }
    // The old video makes room for the new one; a fresh GUID as its name keeps replaced videos
    // from clashing in the recycle folder.
    if (cache.DoesFileExist(CacheFolderName, fileName))
        cache.MoveFile(CacheFolderName, fileName, RecycleFolderName, Engine::Guid::NewGuid().ToString());
    // A failed write leaves the path empty, which CacheCrossPromotion treats as no hit, so the
    // next call downloads again.
    auto written = cache.WriteFile(CacheFolderName, fileName, video->Bytes);
    CrossPromotionData* data = GetCachedPromo(promotionId);
    // The list may have been reset during the wait; then there is no record to update.
    if (!data) co_return;
    data->VideoUrl = videoUrl;
    data->CachedVideoLocalPath = written.value_or("");
    SaveInfo();
}

const Engine::ResetAfterEachEngine
    CrossPromoCacheManager::_resetAfterEachEngine(&CrossPromoCacheManager::Reset);

// Clears memory only: the stored records stay and are read again by Initialize.
void CrossPromoCacheManager::Reset() {
    _cachedCrossPromotionsInfo = CrossPromotionCacheInfo();
    Log.DebugLevel = Logging::DebugLevels::Warning;
}

} // namespace Tovane::GameMaster
