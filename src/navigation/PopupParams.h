#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "navigation/ContentParams.h"
#include "platform/core/GameObject.h"

namespace Tovane::Navigation {

/// Where a registered popup joins the wait list: behind everything waiting, or before it.
enum class NavigationType : std::uint8_t { Queue = 0, Stack = 1 };

/// The parameters of one popup. Two are equal when their content types are.
class PopupParams : public ContentParams {
public:
    /// (the popup's object, the completion to call when the animation is done)
    using OpeningAnimation = std::function<void(Engine::GameObject*, std::function<void()>)>;

    explicit PopupParams(std::string contentType,
                         Navigation::NavigationType navigationType = Navigation::NavigationType::Queue,
                         OpeningAnimation customOpeningAnimation = {}, bool forceShow = false,
                         bool showBackgroundImage = true)
        : ContentParams(std::move(contentType)), NavigationType(navigationType),
          CustomOpeningAnimation(std::move(customOpeningAnimation)), ForceShow(forceShow),
          ShowBackgroundImage(showBackgroundImage) {}

    Navigation::NavigationType NavigationType;
    /// Replaces the default opening animation when set.
    OpeningAnimation CustomOpeningAnimation;
    /// Shown on any panel, allow-lists or not.
    bool ForceShow;
    bool ShowBackgroundImage;
    /// Set at opening: the manager's canvas order + 5.
    int SortingOrder = 0;

    bool operator==(const PopupParams& other) const { return ContentType == other.ContentType; }
    /// "PopupParams(type, Queue|Stack)".
    std::string ToString() const;
};

} // namespace Tovane::Navigation
