#pragma once
#include <array>
#include <functional>

#include "platform/core/EngineSystem.h"

namespace Game::Scripts {

/// The places in the game's set-up where parts that live above the level folder join it (the
/// tutorials, the theme, the UI controller, the banner ad). The game's assembly installs them once;
/// the game controller runs each at its place and the disposers in reverse order of set-up.
enum class SetUpSlot {
    /// The tutorial component's Initialize, before the curves and the controllers.
    Tutorials,
    /// The shooting tutorial controller, first of the controllers; disposed last.
    ShootingTutorial,
    /// After the level generator, before the scene controller builds the first level.
    Theme,
    /// After the scene controller; opens the main menu; disposed first.
    Ui,
    /// Last: the banner ad.
    Banner,
};

struct SetUpStep {
    std::function<void()> initialize;
    /// May be empty.
    std::function<void()> dispose;
};

class GameSetUpSteps {
public:
    /// Replaces the step of this slot; installed steps last until the engine shuts down.
    static void Install(SetUpSlot slot, SetUpStep step);
    static void Initialize(SetUpSlot slot);
    static void Dispose(SetUpSlot slot);

private:
    static constexpr std::size_t SlotCount = static_cast<std::size_t>(SetUpSlot::Banner) + 1;
    static std::array<SetUpStep, SlotCount>& Steps();
    static const Engine::ResetAfterEachEngine _resetAfterEachEngine;
};

} // namespace Game::Scripts
