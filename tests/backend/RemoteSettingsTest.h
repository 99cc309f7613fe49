/*
 * Gives the remote settings tests a fixture that logs the order and result of the two static
 * events, and helpers that play the part of the network and the backend. A test calls GoOnline
 * before it creates its RemoteSettings, then Deliver to hand over an answer without a server.
 */
#pragma once
#include <string>
#include <vector>

#include "backend/TovGm.h"
#include "backend/TovGmRemoteSettings.h"
#include "core/stats/StatStoreTest.h"
#include "platform/net/Reachability.h"
#include "runtime/connectivity/InternetConnectionController.h"

namespace StatStoreTests {

/// Records the remote settings' two events as "received true", "initialized false", ...
class RemoteSettingsTest : public StatStoreTest {
protected:
    using RemoteSettings = Tovane::GameMaster::TovGmRemoteSettings;

    void SetUp() override {
        StatStoreTest::SetUp();
        _received = RemoteSettings::RemoteSettingsReceived.Add(
            [this](bool ok) { events.push_back(std::string("received ") + (ok ? "true" : "false")); });
        _initialized = RemoteSettings::Initialized.Add(
            [this](bool ok) { events.push_back(std::string("initialized ") + (ok ? "true" : "false")); });
    }

    void TearDown() override {
        // The events are static and outlive the fixture while the handlers hold this, so both must
        // be detached before it is destroyed.
        RemoteSettings::RemoteSettingsReceived.Remove(_received);
        RemoteSettings::Initialized.Remove(_initialized);
        StatStoreTest::TearDown();
    }

    /// Connectivity as the start-up controller finds it.
    static void GoOnline() {
        // The override comes first, so that the controller already finds the network reachable
        // when it initializes.
        Engine::Reachability::SetOverride(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        Tovane::Services::InternetConnectionController::Initialize();
    }

    /// The backend's successful initialize answer carrying this settings text.
    static void Deliver(const std::string& settingsText) {
        // The settings travel as text inside the answer, which lets a test deliver broken JSON
        // too.
        Tovane::GameMaster::TovGm::CompleteInitialization(
            1, Engine::Json{{"playerId", 1}, {"settings", settingsText}}, {});
    }

    std::vector<std::string> events;

private:
    Engine::Event<bool>::Handle _received = 0;
    Engine::Event<bool>::Handle _initialized = 0;
};

} // namespace StatStoreTests
