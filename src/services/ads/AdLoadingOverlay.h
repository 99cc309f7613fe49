#pragma once
#include <functional>
#include <string>

namespace Tovane::Ads {

/// The overlay the rewarded-video wait shows, as the navigation layer offers it (Nav.Overlay): the
/// start-up hands TovAd an implementation over the overlay manager.
class AdLoadingOverlay {
public:
    virtual ~AdLoadingOverlay() = default;
    /// Opens the overlay of this content type.
    virtual void Open(const std::string& contentType) = 0;
    /// The content type of the overlay on screen; empty when none is.
    virtual std::string ActiveContentType() const = 0;
    /// Closes the active overlay and runs the action once it has closed.
    virtual void CloseAndDo(std::function<void()> action) = 0;
};

} // namespace Tovane::Ads
