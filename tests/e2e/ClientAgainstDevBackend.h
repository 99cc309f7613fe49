#pragma once
#include <string>

#include "app/TempFolder.h"
#include "backend/BackendTest.h"
#include "tools/devbackend/DevBackendProcess.h"

namespace StatStoreTests {

/// The game's backend client against the real local backend, a child process on a free port.
class ClientAgainstDevBackendTest : public BackendTest {
protected:
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(backend.port()); }

    /// A new start of the program that initializes against the local backend.
    void StartAndInitialize() {
        Restart();
        Construct(Url());
        host->deviceId = "e2e-device";
        Tovane::GameMaster::TovGm::Initialize();
        ASSERT_TRUE(WaitUntil([] { return Tovane::GameMaster::TovGm::IsInitialized(); }));
    }

    AppTests::TempFolder folder;
    DevBackendTests::DevBackendProcess backend{folder.path() + "/backend.sqlite", BackendArguments()};

private:
    /// Arguments of the backend's start; the delay fault outlasts the first initialize time-out only.
    static std::vector<std::string> BackendArguments() { return {"--delay", "6"}; }
};

} // namespace StatStoreTests
