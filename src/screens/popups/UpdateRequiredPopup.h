#pragma once
#include "navigation/PopupView.h"

namespace Game::Scripts {

/// Shown at start-up when this build is older than the required version ("UpdateRequiredPopup");
/// its OK button opens the game's store page.
class UpdateRequiredPopup : public Tovane::Navigation::PopupView {
public:
    void OnOkButtonClick();
};

} // namespace Game::Scripts
