#pragma once
#include <string>

#include "navigation/PopupParams.h"

namespace Tovane::Navigation {

/// A popup that prepares its content first, behind a loading overlay, for at most WaitTimeInSeconds.
class AsyncPopupParams : public PopupParams {
public:
    /// An empty loadingOverlayContentType keeps "LoadingOverlay".
    explicit AsyncPopupParams(std::string contentType, int waitTimeInSeconds = -1,
                              bool showLoadingOverlay = true,
                              const std::string& loadingOverlayContentType = {},
                              Navigation::NavigationType navigationType = Navigation::NavigationType::Queue,
                              OpeningAnimation customOpeningAnimation = {}, bool forceShow = false);
    /// Copies type, navigation type, custom animation and ForceShow; shows the loading overlay.
    AsyncPopupParams(const PopupParams& popupParams, int waitTimeInSeconds = -1);

    /// -1: no time limit.
    int WaitTimeInSeconds;
    bool ShowLoadingOverlay;
    std::string LoadingOverlayContentType = "LoadingOverlay";
};

} // namespace Tovane::Navigation
