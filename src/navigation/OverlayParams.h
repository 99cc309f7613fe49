#pragma once
#include <string>
#include <utility>

#include "navigation/ContentParams.h"

namespace Tovane::Navigation {

/// The parameters of one overlay opening.
class OverlayParams : public ContentParams {
public:
    explicit OverlayParams(std::string contentType, bool ignoreCloseButton = false,
                           bool showBackgroundImage = true)
        : ContentParams(std::move(contentType)), IgnoreCloseButton(ignoreCloseButton),
          ShowBackgroundImage(showBackgroundImage) {}

    /// Not read: the managers show the close button regardless.
    bool IgnoreCloseButton;
    /// False: a transparent background, which still blocks input.
    bool ShowBackgroundImage;
};

} // namespace Tovane::Navigation
