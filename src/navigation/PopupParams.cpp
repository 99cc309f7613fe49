/*
 * Gives popup parameters a short text form for logging and builds the async variant on top of the
 * plain one, with the background image switched on in both constructors.
 */
#include "navigation/PopupParams.h"

#include "navigation/AsyncPopupParams.h"

namespace Tovane::Navigation {

std::string PopupParams::ToString() const {
    return "PopupParams(" + ContentType + ", " +
           (NavigationType == Navigation::NavigationType::Queue ? "Queue" : "Stack") + ")";
}

AsyncPopupParams::AsyncPopupParams(std::string contentType, int waitTimeInSeconds, bool showLoadingOverlay,
                                   const std::string& loadingOverlayContentType,
                                   Navigation::NavigationType navigationType,
                                   OpeningAnimation customOpeningAnimation, bool forceShow)
    : PopupParams(std::move(contentType), navigationType, std::move(customOpeningAnimation), forceShow, true),
      WaitTimeInSeconds(waitTimeInSeconds), ShowLoadingOverlay(showLoadingOverlay) {
    // Assigned only when a type is given; otherwise the member keeps its initial value.
    if (!loadingOverlayContentType.empty()) LoadingOverlayContentType = loadingOverlayContentType;
}

// Copies the popup's settings except two: ShowBackgroundImage becomes true even if the source had
// it off, and SortingOrder starts at 0 until opening sets it.
AsyncPopupParams::AsyncPopupParams(const PopupParams& popupParams, int waitTimeInSeconds)
    : PopupParams(popupParams.ContentType, popupParams.NavigationType, popupParams.CustomOpeningAnimation,
                  popupParams.ForceShow, true),
      WaitTimeInSeconds(waitTimeInSeconds), ShowLoadingOverlay(true) {}

} // namespace Tovane::Navigation
