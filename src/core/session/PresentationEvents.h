#pragma once
#include <string>

#include "platform/core/Event.h"

namespace Game::Scripts {

/// The presentation layer's class-wide announcements that the session and the input follow: the
/// panel manager's opening, opened and closed panels by content type, the continue panel's decision
/// and the blur layer's readiness. Kept here, below the folders that raise them, so the session and
/// the input do not depend on the screens.
struct PresentationEvents {
    /// A panel of this content type starts to open / has opened / has closed.
    static inline Engine::Event<const std::string&> PanelOpening;
    static inline Engine::Event<const std::string&> PanelOpened;
    static inline Engine::Event<const std::string&> PanelClosed;
    /// The continue panel closed: true when the player chose to continue.
    static inline Engine::Event<bool> ContinuePanelClosed;
    /// The blur layer has prepared its backdrop.
    static inline Engine::Event<> PrepareBlurCompleted;
};

} // namespace Game::Scripts
