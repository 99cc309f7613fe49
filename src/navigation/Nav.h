#pragma once
#include "navigation/TovNavigation.h"

namespace Tovane::Navigation {

/// The static way to the three managers: each is found among the loaded scenes on first use and
/// cached until it is destroyed.
class Nav : public TovNavigation {
public:
    /// Null when no loaded scene has one.
    static Navigation::PopupManager* Popup();
    static Navigation::PanelManager* Panel();
    static Navigation::OverlayManager* Overlay();

    /// The device back button: closes a popup that has a close button, goes back to the main menu,
    /// and on the main menu quits when pressed twice within one second of real time.
    static void HandleEscapeButton();
};

} // namespace Tovane::Navigation
