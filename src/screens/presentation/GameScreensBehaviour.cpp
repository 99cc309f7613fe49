/*
 * Places the canvas and its companion prefabs on Awake, then installs paired set-up and disposal
 * steps for the theme and the UI. The UI controller is created by its step, not by Awake, and is
 * owned here until disposal, a new set-up or destruction ends it.
 */
#include "screens/presentation/GameScreensBehaviour.h"

#include "level/GameSetUpSteps.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/Scene.h"
#include "platform/reflection/Reflect.h"
#include "screens/presentation/TemplateCopies.h"
#include "screens/themes/ThemeController.h"

TOV_COMPONENT(Game::Scripts::GameScreensBehaviour);

namespace Game::Scripts {
namespace {

ThemeController* Themes() {
    return Engine::Scene::FindObjectOfType<ThemeController>(true);
}

void InitializeThemes() {
    // Looked up on each call, so a scene without a theme controller simply skips the step.
    if (ThemeController* themes = Themes()) themes->Initialize();
}

void DisposeThemes() {
    if (ThemeController* themes = Themes()) themes->Dispose();
}

} // namespace

void GameScreensBehaviour::Awake() {
    PlaceCanvas();
    GameSetUpSteps::Install(SetUpSlot::Theme, {InitializeThemes, DisposeThemes});
    // The installed steps can outlive this component, so they hold a Ref and do nothing once it is
    // gone.
    Engine::Ref<GameScreensBehaviour> self = this;
    auto initializeUi = [self] {
        if (self) self->InitializeUi();
    };
    auto disposeUi = [self] {
        if (self) self->DisposeUi();
    };
    GameSetUpSteps::Install(SetUpSlot::Ui, {initializeUi, disposeUi});
}

void GameScreensBehaviour::PlaceCanvas() {
    // Filled from the canvas first, because placing the prefabs below uses its template-to-copy
    // pairs.
    Engine::Reflection::CopyMap copies;
    if (Engine::GameObject* canvas = _canvas ? Engine::Instantiate(_canvas.get()) : nullptr)
        AddCopyPairs(*_canvas, *canvas, copies);
    for (const auto& prefab : _placedWithCanvas)
        if (prefab) InstantiateBeside(*prefab, copies);
}

void GameScreensBehaviour::OnDestroy() {
    DisposeUi();
}

void GameScreensBehaviour::InitializeUi() {
    // Ends an earlier controller, so a repeated set-up never leaves two alive.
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
