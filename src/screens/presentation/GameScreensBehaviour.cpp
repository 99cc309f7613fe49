#include "screens/presentation/GameScreensBehaviour.h"

#include "level/GameSetUpSteps.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/Scene.h"
#include "platform/reflection/Reflect.h"
#include "screens/themes/ThemeController.h"

TOV_COMPONENT(Game::Scripts::GameScreensBehaviour);

namespace Game::Scripts {
namespace {

ThemeController* Themes() {
    return Engine::Scene::FindObjectOfType<ThemeController>(true);
}

} // namespace

void GameScreensBehaviour::Awake() {
    if (_canvas) Engine::Instantiate(_canvas.get());
    Engine::Ref<GameScreensBehaviour> self = this;
    GameSetUpSteps::Install(SetUpSlot::Theme, {[] {
                                                   if (ThemeController* themes = Themes())
                                                       themes->Initialize();
                                               },
                                               [] {
                                                   if (ThemeController* themes = Themes()) themes->Dispose();
                                               }});
    GameSetUpSteps::Install(SetUpSlot::Ui, {[self] {
                                                if (self) self->InitializeUi();
                                            },
                                            [self] {
                                                if (self) self->DisposeUi();
                                            }});
}

void GameScreensBehaviour::OnDestroy() {
    DisposeUi();
}

void GameScreensBehaviour::InitializeUi() {
    DisposeUi();
    _uiController = std::make_unique<UIController>();
    _uiController->Initialize();
}

void GameScreensBehaviour::DisposeUi() {
    if (!_uiController) return;
    _uiController->Dispose();
    _uiController.reset();
}

} // namespace Game::Scripts
