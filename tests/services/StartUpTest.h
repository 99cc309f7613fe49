#pragma once
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "backend/BackendTest.h"
#include "core/data/AppSettings.h"
#include "platform/core/GameObject.h"
#include "services/StartUpController.h"

namespace StatStoreTests {

/// The start-up controller on a root object with the app settings pointed at the local test server
/// (online unless a test says otherwise).
class StartUpTest : public BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        Tovane::Data::AppSettings::SetBackendUrl(server.baseUrl());
    }

    static void SetReachability(Engine::NetworkReachability reachability) {
        Engine::Reachability::SetOverride(reachability);
    }

    Tovane::Services::StartUpController* CreateStartUp() {
        startUp = Engine::GameObject::Create("StartUp")->AddComponent<Tovane::Services::StartUpController>();
        return startUp;
    }

    /// Runs frames of 0.02 s (one fixed step each) until the predicate holds; false after
    /// realSeconds of real time.
    bool StepUntil(const std::function<bool()>& done, double realSeconds = 10) {
        auto deadline = SteadyClock::now() + std::chrono::duration<double>(realSeconds);
        while (!done()) {
            if (SteadyClock::now() > deadline) return false;
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    bool StartedUp() {
        return StepUntil([this] { return startUp->IsInitialized(); });
    }

    Tovane::Services::StartUpController* startUp = nullptr;
};

} // namespace StatStoreTests
