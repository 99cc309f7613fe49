#pragma once
#include <string>
#include <vector>

#include "navigation/PopupParams.h"
#include "platform/render/Texture.h"
#include "screens/elements/CustomizableButtonElement.h"

namespace Game::Scripts {

/// What the generic information popup shows: a title, an optional icon, up to three buttons and
/// whether the player may close it.
class GeneralInformationPopupParams : public Tovane::Navigation::PopupParams {
public:
    static constexpr std::size_t MaxButtons = 3;

    /// Throws std::out_of_range for more than MaxButtons buttons.
    GeneralInformationPopupParams(std::string title, Engine::Ref<Engine::Texture2D> icon, bool isClosable,
                                  std::vector<CustomizableButtonParams> buttons);

    std::string Title;
    Engine::Ref<Engine::Texture2D> Icon;
    bool IsClosable;
    std::vector<CustomizableButtonParams> Buttons;
};

} // namespace Game::Scripts
