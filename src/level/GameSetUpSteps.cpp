#include "level/GameSetUpSteps.h"

#include "platform/core/EngineSystem.h"

namespace Game::Scripts {
namespace {

const Engine::ResetAfterEachEngine resetSteps([] {
    // Each engine's assembly installs its own steps.
    for (SetUpSlot slot : {SetUpSlot::Tutorials, SetUpSlot::ShootingTutorial, SetUpSlot::Theme, SetUpSlot::Ui,
                           SetUpSlot::Banner})
        GameSetUpSteps::Install(slot, {});
});

} // namespace

std::array<SetUpStep, GameSetUpSteps::SlotCount>& GameSetUpSteps::Steps() {
    static std::array<SetUpStep, SlotCount> steps;
    return steps;
}

void GameSetUpSteps::Install(SetUpSlot slot, SetUpStep step) {
    Steps()[static_cast<std::size_t>(slot)] = std::move(step);
}

void GameSetUpSteps::Initialize(SetUpSlot slot) {
    if (const auto& initialize = Steps()[static_cast<std::size_t>(slot)].initialize) initialize();
}

void GameSetUpSteps::Dispose(SetUpSlot slot) {
    if (const auto& dispose = Steps()[static_cast<std::size_t>(slot)].dispose) dispose();
}

} // namespace Game::Scripts
