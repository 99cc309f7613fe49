#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "backend/CrossPromotionData.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Routine.h"
#include "runtime/download/TovDownloadManager.h"
#include "runtime/logging/TovLog.h"

namespace Tovane::GameMaster {

/// The promotions cached on the device: their records under "CachedCrossPromotions" and their videos
/// in the cache folder "TovCrossPromo"; replaced videos go to "Recycle", emptied at the next start.
/// Process-wide; resets when the engine shuts down. Main thread only.
class CrossPromoCacheManager {
public:
    static constexpr const char* InfoKey = "CachedCrossPromotions";
    static constexpr const char* CacheFolderName = "TovCrossPromo";
    static constexpr const char* RecycleFolderName = "Recycle";
    /// A video larger than this is refused.
    static constexpr std::size_t MaxVideoBytes = 64 * 1024 * 1024;
    static inline Logging::TovLog Log{"CrossPromoCacheManager", Logging::DebugLevels::Warning};

    /// Empties "Recycle" and loads the stored records.
    static void Initialize();
    /// The stored records; none when nothing (or nothing readable) is stored.
    static CrossPromotionCacheInfo GetInfo();
    static void SaveInfo();
    /// The stored record with this id; null when there is none.
    static CrossPromotionData* GetCachedPromo(std::string_view promotionId);
    /// Makes sure the promotion's video is cached (downloading it when new, moved or not yet
    /// arrived), then calls onComplete with the record kept, whether the download succeeded or not.
    /// A failed download leaves the record's video address and file as they were.
    static Engine::Routine CacheCrossPromotion(CrossPromotionData crossPromo,
                                               std::function<void(const CrossPromotionData&)> onComplete);
    /// Downloads the video through the promotions' download manager (status 200 required) and writes
    /// it as the promotion's file, taking the address into its record.
    static Engine::Routine DownloadAndCacheCrossPromoVideo(std::string promotionId, std::string videoUrl);
    /// The download manager of the promotion videos, on an object kept across scene loads; created
    /// when there is none.
    static Download::TovDownloadManager& Downloads();
    /// The video's file name: the id reduced to letters, digits, '-' and '_' (at most 64), then the
    /// video address's extension when it is 1 to 8 letters or digits. Empty when the id has none.
    static std::string VideoFileName(std::string_view id, std::string_view videoUrl);

private:
    static void Reset();
    static const Engine::ResetAfterEachEngine _resetAfterEachEngine;
    static inline CrossPromotionCacheInfo _cachedCrossPromotionsInfo;
};

} // namespace Tovane::GameMaster
