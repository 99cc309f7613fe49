#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/CrossPromotionData.h"
#include "backend/TovGm.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "runtime/logging/TovLog.h"

namespace Tovane::GameMaster {

class CrossPromotionElement;

/// The promotion of the maker's other games: takes the promotion of the initialize answer, caches
/// its video, asks for the next one each time one is shown, and reports clicks. Created by TovGm.
/// The panel that plays the video is CrossPromotionElement. Main thread only.
class TovGmCrossPromotion {
public:
    static inline Logging::TovLog Log{"TovGmCrossPromotion", Logging::DebugLevels::Debug};
    static constexpr const char* CrossPromotionKey = "crossPromotion";

    /// The module has taken a promotion from the initialize answer.
    static inline Engine::Event<> Initialized;
    /// A promotion's video is cached (or its download failed) and it can be shown.
    static inline Engine::Event<const CrossPromotionData&> CrossPromotionIsReady;
    /// false when a store redirect starts, true once it has been handed to the store.
    static inline Engine::Event<bool> AppRedirectEvent;
    /// The promotion's panel was shown (true) or hidden.
    static inline Engine::Event<bool> CrossPromotionVisibilityChanged;
    static bool IsInitialized() { return _isInitialized; }
    static bool IsCrossPromotionVisible() { return _isCrossPromotionVisible; }
    /// Stores a changed value and raises CrossPromotionVisibilityChanged.
    static void IsCrossPromotionVisible(bool visible);

    /// Waits for the backend's answer.
    TovGmCrossPromotion();

    /// The answer's handler: loads the cache and takes its "crossPromotion", if any.
    void InitializeCrossPromotion(const TovGm::Parameters& parameters, const TovGmGameSettings& gameSettings);
    /// Registers the promotion's panel (the last one created).
    void InitializeCrossPromotionElement(CrossPromotionElement* element);
    /// The registered panel; null when there is none (or it is gone).
    CrossPromotionElement* Element() const;
    /// Runs the action now when initialized, else once on the next Initialized.
    static void DoAfterInitialized(std::function<void()> action);
    /// Builds the promotion (refusing an incomplete one) and caches it; CrossPromotionIsReady follows.
    /// False when refused.
    bool ResolveAndCachePromo(const Engine::Json& info);
    /// Asks the backend for the next promotion.
    void GetCrossPromotion(const std::string& lastPromotionId);
    void TrackImpression(const CrossPromotionData& data);
    /// Remembers the id as shown (once) and asks for the next promotion.
    void NotifyPromotionShown(const CrossPromotionData& data);
    /// Reports the click (backend and attribution link) and opens the store page of the checked id.
    void RedirectToAppPage(const CrossPromotionData& data);
    /// The store id in a store address: on Android the text after the first "=" (up to a next "="),
    /// elsewhere the text between the first two letters 'd' before any "?". None when that is empty
    /// or holds anything but letters, digits, '.' and '_'.
    std::optional<std::string> ParseIdFromStoreUrl(std::string_view storeUrl) const;

    /// The latest ready promotion; CrossPromotionInfoReady tells whether there is one.
    const CrossPromotionData& CurrentCrossPromotion() const { return _crossPromotionData; }
    bool CrossPromotionInfoReady() const { return _crossPromotionInfoReady; }
    const std::vector<std::string>& ShownPromotions() const { return _shownPromotions; }

private:
    static void Reset();
    static const Engine::ResetAfterEachEngine _resetAfterEachEngine;
    static inline bool _isInitialized = false;
    static inline bool _isCrossPromotionVisible = false;
    Engine::Ref<CrossPromotionElement> _crossPromotionElement;

    CrossPromotionData _crossPromotionData;
    bool _crossPromotionInfoReady = false;
    std::vector<std::string> _shownPromotions;
};

} // namespace Tovane::GameMaster
