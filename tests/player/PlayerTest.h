#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/data/PlayerData.h"
#include "core/session/PresentationEvents.h"
#include "level/LevelTest.h"
#include "platform/assets/SceneManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/window/Screen.h"

namespace PlayerTests {

/// The engine with the stat registries, and files written under a fresh assets root.
class PlayerTest : public LevelTests::LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        UseWrittenAssets();
    }
    Engine::ScriptedInput& finger() { return Engine::InputSystem::Instance()->script(); }
    static glm::vec2 At(float x, float y) {
        return {x * static_cast<float>(Engine::Screen::width()),
                y * static_cast<float>(Engine::Screen::height())};
    }
    Game::Scripts::PlayerData& Data() { return Game::Scripts::PlayerData::Instance(); }
    /// The presentation layer opening a panel, as the navigation announces it.
    static void OpenPanel(const std::string& contentType) {
        Game::Scripts::PresentationEvents::PanelOpening.Raise(contentType);
        Game::Scripts::PresentationEvents::PrepareBlurCompleted.Raise();
        Game::Scripts::PresentationEvents::PanelOpened.Raise(contentType);
    }
};

} // namespace PlayerTests
