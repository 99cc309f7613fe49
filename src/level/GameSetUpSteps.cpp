/*
 * Keeps one table of set-up steps indexed by slot. Installing overwrites the slot's entry, and the
 * table is emptied after each engine.
 */
#include "level/GameSetUpSteps.h"

#include "platform/core/EngineSystem.h"

namespace Game::Scripts {

std::array<SetUpStep, GameSetUpSteps::SlotCount>& GameSetUpSteps::Steps() {
    static std::array<SetUpStep, SlotCount> steps;
    return steps;
}

// Each engine's assembly installs its own steps.
const Engine::ResetAfterEachEngine GameSetUpSteps::_resetAfterEachEngine([] { Steps().fill({}); });

void GameSetUpSteps::Install(SetUpSlot slot, SetUpStep step) {
    Steps()[static_cast<std::size_t>(slot)] = std::move(step);
}

void GameSetUpSteps::Initialize(SetUpSlot slot) {
    // An empty function is skipped, so a slot nobody installed does nothing instead of throwing
    // std::bad_function_call.
    if (const auto& initialize = Steps()[static_cast<std::size_t>(slot)].initialize) initialize();
}

void GameSetUpSteps::Dispose(SetUpSlot slot) {
    if (const auto& dispose = Steps()[static_cast<std::size_t>(slot)].dispose) dispose();
}

} // namespace Game::Scripts
