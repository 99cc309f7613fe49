/*
 * Fills the popup's parameters: passes the base the content type, moves the arguments into the
 * members and rejects a button list that is too long.
 */
#include "screens/popups/GeneralInformationPopupParams.h"

#include <stdexcept>

#include "navigation/ContentTypes.h"

namespace Game::Scripts {

GeneralInformationPopupParams::GeneralInformationPopupParams(std::string title,
                                                             Engine::Ref<Engine::Texture2D> icon,
                                                             bool isClosable,
                                                             std::vector<CustomizableButtonParams> buttons)
    : PopupParams(Tovane::Navigation::ContentTypes::GeneralInfoPopup), Title(std::move(title)),
      Icon(std::move(icon)), IsClosable(isClosable), Buttons(std::move(buttons)) {
    // Tests the member, not the argument, which has already been moved from. Three buttons pass,
    // four throw.
    if (Buttons.size() > MaxButtons)
        throw std::out_of_range("A general information popup has at most 3 buttons.");
}

} // namespace Game::Scripts
