/*
 * Empties the static panel and blur events after each engine, so handlers added during one
 * engine's life are not called in the next.
 */
#include "core/session/PresentationEvents.h"

#include "platform/core/EngineSystem.h"

namespace Game::Scripts {
namespace {

const Engine::ResetAfterEachEngine resetPresentationEvents([] {
    PresentationEvents::PanelOpening.Clear();
    PresentationEvents::PanelOpened.Clear();
    PresentationEvents::PanelClosed.Clear();
    PresentationEvents::ContinuePanelClosed.Clear();
    PresentationEvents::PrepareBlurCompleted.Clear();
});

} // namespace
} // namespace Game::Scripts
