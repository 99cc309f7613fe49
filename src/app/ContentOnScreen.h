#pragma once
#include <string>
#include <vector>

namespace App {

/// Every panel, popup and overlay of the game, by content type.
const std::vector<std::string>& ScreenContentTypes();

/// The popups and overlays --show can open: the ones the start-up registers, which the game opens only
/// on occasion (update required) or never by itself (information, loading, no internet).
const std::vector<std::string>& ShowableContentTypes();

/// Whether the panel, popup or overlay of this content type is the active one of its manager.
bool IsOnScreen(const std::string& contentType);

/// The active panel, popup and overlay, as "panel X, popup Y, overlay Z" ("none" where there is none).
std::string ContentOnScreen();

/// Opens a showable popup or overlay over what is on screen; the information popup with a message
/// and two buttons that close it.
void Show(const std::string& contentType);

} // namespace App
