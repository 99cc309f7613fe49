/*
 * Handles the OK button by opening the store address held in the game configuration. The handler
 * itself does not close the popup.
 */
#include "screens/popups/UpdateRequiredPopup.h"

#include "core/data/GameConfig.h"
#include "platform/reflection/Reflect.h"
#include "platform/services/StoreOpener.h"

TOV_COMPONENT(Game::Scripts::UpdateRequiredPopup);
TOV_METHOD(Game::Scripts::UpdateRequiredPopup, OnOkButtonClick);

namespace Game::Scripts {

void UpdateRequiredPopup::OnOkButtonClick() {
    Engine::StoreOpener::Open(GameConfig::Instance().StoreUrl());
}

} // namespace Game::Scripts
