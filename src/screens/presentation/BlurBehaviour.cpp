/*
 * Captures the main camera's view in a texture, shows it behind panels and stops the camera's
 * drawing meanwhile. Panel and level events lead to one of two paths: preparing the blur, a
 * coroutine that waits for the black cover before it swaps the pictures, or hiding it, which gives
 * the camera its culling mask back. Both first kill the fades they are about to replace. Start
 * must come before either, as it creates the texture and records the mask to restore.
 */
#include "screens/presentation/BlurBehaviour.h"

#include "core/session/PresentationEvents.h"
#include "level/GameController.h"
#include "navigation/Nav.h"
#include "platform/core/EngineSystem.h"
#include "platform/reflection/Reflect.h"
#include "platform/render/BlurEffect.h"
#include "platform/tween/Tweens.h"
#include "platform/window/Screen.h"
#include "runtime/coroutines/CoroutineController.h"

TOV_COMPONENT(Game::Scripts::BlurBehaviour);

namespace Game::Scripts {
namespace {

// The events are static and outlive an engine, so handlers left from one run must not be called in
// the next.
const Engine::ResetAfterEachEngine resetEvents([] {
    BlurBehaviour::PostFadeToBlack.Clear();
    BlurBehaviour::PrepareBlurCompleted.Clear();
});

void SetAlpha(Engine::Graphic& graphic, float alpha) {
    graphic.SetColor(graphic.color().WithAlpha(alpha));
}

/// A fade of the graphic's alpha, bound to it (Tweens::Kill(graphic) stops it).
Engine::Tween Fade(Engine::Graphic& graphic, float alpha, float duration) {
    // The Ref lets the getter and setter notice on each step that the graphic is gone.
    Engine::Ref<Engine::Graphic> target = &graphic;
    return Engine::Tweens::Value([target] { return target ? target->color().a : 0.0f; },
                                 [target](float a) {
                                     if (target) SetAlpha(*target, a);
                                 },
                                 alpha, duration)
        .SetTarget(&graphic);
}

// Adds the effect on first use only. Switching it off on a camera without one does nothing.
void SetBlurEffect(Engine::Camera& camera, bool enabled) {
    auto* effect = camera.GetComponent<Engine::BlurEffect>();
    if (!effect && enabled) effect = camera.gameObject()->AddComponent<Engine::BlurEffect>();
    if (effect) effect->SetEnabled(enabled);
}

} // namespace

void BlurBehaviour::Start() {
    // Recorded before any blur sets the mask to 0. Without a main camera the field keeps -1, which
    // has every layer bit set.
    if (Engine::Camera* camera = Engine::Camera::main()) _initialCullingMask = camera->cullingMask;
    _renderTexture =
        new Engine::RenderTexture(Engine::Screen::width(), Engine::Screen::height(), 32, "BlurTexture");
    if (BlurImage) BlurImage->gameObject()->SetActive(true);
    if (BlackenImage) BlackenImage->gameObject()->SetActive(true);
    GameController* game = GameController::Instance();
    _generator = game ? game->LevelGenerator() : nullptr;
    // Lambdas cannot be removed by object and method as the ContinuePanelClosed handler is, so
    // their handles are kept for OnDestroy.
    if (_generator)
        _islandSpawnedHandle =
            _generator->IslandSpawned.Add([this](const LevelGenerationParams& p) { OnIslandSpawned(p); });
    _panelManager = Tovane::Navigation::Nav::Panel();
    if (_panelManager) {
        _openingHandle =
            _panelManager->Opening.Add([this](const std::string& type) { OnPanelOpening(type); });
        _closingHandle =
            _panelManager->Closing.Add([this](const std::string& type) { OnPanelClosing(type); });
    }
    PresentationEvents::ContinuePanelClosed.Add(this, &BlurBehaviour::OnContinuePanelClosed);
}

void BlurBehaviour::OnDestroy() {
    PresentationEvents::ContinuePanelClosed.Remove(this, &BlurBehaviour::OnContinuePanelClosed);
    if (_generator) _generator->IslandSpawned.Remove(_islandSpawnedHandle);
    if (_panelManager) {
        _panelManager->Opening.Remove(_openingHandle);
        _panelManager->Closing.Remove(_closingHandle);
    }
    if (_renderTexture) Engine::Object::DestroyImmediate(_renderTexture.get());
}

void BlurBehaviour::HideBlur(float animationTime, std::function<void()> action) {
    if (!BlurImage) return;
    // Stops a fade-in that is still running, whose completion would otherwise set the culling mask
    // to 0 after it is restored here.
    Engine::Tweens::Kill(BlurImage.get());
    Log.Debug("Hide Blur");
    // Restored before the fade, so the live level is already drawn while the picture thins out
    // over it.
    RestoreCullingMask();
    Fade(*BlurImage, 0, animationTime).OnComplete([action = std::move(action)] {
        if (action) action();
    });
}

void BlurBehaviour::OpenBlackenImage(float animationTime) {
    if (!BlackenImage) return;
    Engine::Tweens::Kill(BlackenImage.get());
    Fade(*BlackenImage, 1, animationTime);
}

Engine::Routine BlurBehaviour::PrepareBlur(float blurAnimationTime, float blackenAnimationTime) {
    return PrepareBlurRoutine(this, blurAnimationTime, blackenAnimationTime);
}

// Static and holding a Ref, because the component can be destroyed while the routine waits. That
// is why the same checks stand before and after the yield.
Engine::Routine BlurBehaviour::PrepareBlurRoutine(Engine::Ref<BlurBehaviour> self, float blurAnimationTime,
                                                  float blackenAnimationTime) {
    if (!self || !self->BlurImage || !self->BlackenImage) co_return;
    Engine::Tweens::Kill(self->BlurImage.get());
    Engine::Tweens::Kill(self->BlackenImage.get());
    self->Log.Debug("Prepare Blur");
    // An earlier blur may have left the mask at 0, and the camera would then capture an empty
    // picture.
    self->RestoreCullingMask();
    Engine::Ref<Engine::Camera> camera = Engine::Camera::main();
    if (camera) {
        SetBlurEffect(*camera, true);
        // The texture stays the camera's target until the end of the routine, while Render fills
        // it at once instead of at the next frame.
        camera->targetTexture = self->_renderTexture;
        camera->Render();
    }
    // Built before the yield: g++ 12 mishandles a capturing lambda made inside a co_yield operand.
    Engine::WaitUntil coverIsBlack{
        [self] { return !self || !self->BlackenImage || self->BlackenImage->color().a == 1; }};
    // Nothing in this routine darkens the cover: it waits until CoverAtOnce or a later
    // OpenBlackenImage brings the alpha to exactly 1. The wait also ends when the component or
    // cover is gone, and the next check then returns.
    co_yield std::move(coverIsBlack);
    if (!self || !self->BlurImage || !self->BlackenImage) co_return;
    PostFadeToBlack.Raise();
    Fade(*self->BlackenImage, 0, blackenAnimationTime);
    self->BlurImage->texture = self->_renderTexture.get();
    // Drawing stops only at full alpha, because until then the level still shows through the
    // picture.
    Fade(*self->BlurImage, 1, blurAnimationTime).OnComplete([camera] {
        if (camera) camera->cullingMask = 0;
        PrepareBlurCompleted.Raise();
    });
    // Hands the camera back to the screen without the effect. The texture keeps the picture
    // already taken.
    if (camera) {
        camera->targetTexture = nullptr;
        SetBlurEffect(*camera, false);
    }
}

void BlurBehaviour::StartPrepareBlur(float blurAnimationTime, float blackenAnimationTime) {
    // One at a time: the scheduler would refuse a second one too, but with an error line.
    if (Tovane::Coroutines::CoroutineController::IsCoroutineRunning(_prepareBlurKey)) return;
    // Started under the key tested above. A call that comes while the routine runs is dropped, and
    // its fade times with it.
    Tovane::Coroutines::CoroutineController::StartCoroutine(
        PrepareBlur(blurAnimationTime, blackenAnimationTime), std::string_view(_prepareBlurKey));
}

// Kills a running fade first, as its next step would overwrite the alpha. The exact 1 is also what
// the blur routine waits for.
void BlurBehaviour::CoverAtOnce() {
    if (!BlackenImage) return;
    Engine::Tweens::Kill(BlackenImage.get());
    SetAlpha(*BlackenImage, 1);
}

void BlurBehaviour::RestoreCullingMask() {
    if (Engine::Camera* camera = Engine::Camera::main()) camera->cullingMask = _initialCullingMask;
}

void BlurBehaviour::OnPanelOpening(std::string_view contentType) {
    if (contentType == MainMenuPanel) {
        CoverAtOnce();
    } else if (contentType == GameOverPanel || contentType == ContinuePanel) {
        CoverAtOnce();
        // With times 0 and 1 the picture is in place at once, and the cover fades off it over one
        // second.
        StartPrepareBlur(0, 1);
    }
}

// The continue panel has no case here, because only OnContinuePanelClosed learns whether the run
// goes on.
void BlurBehaviour::OnPanelClosing(std::string_view contentType) {
    if (contentType == MainMenuPanel) {
        HideBlur(3);
    } else if (contentType == GameOverPanel) {
        // The cover lies over the picture, so the short fade below happens unseen.
        CoverAtOnce();
        HideBlur(0.1f);
    }
}

void BlurBehaviour::OnContinuePanelClosed(bool shouldContinue) {
    // When the run does not go on, the picture and the camera's mask stay as they are.
    if (shouldContinue) HideBlur(0.75f);
}

void BlurBehaviour::OnIslandSpawned(const LevelGenerationParams& params) {
    // Matches a count of exactly 2, so the first and third islands start nothing. The cover then
    // takes two seconds to clear.
    if (params.SpawnedIslandCount == 2) StartPrepareBlur(0, 2);
}

} // namespace Game::Scripts
