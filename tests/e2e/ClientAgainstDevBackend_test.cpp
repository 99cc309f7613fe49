/*
 * Checks the backend client over real HTTP: one test starts it twice and compares player ids, the
 * other makes the server fail and steps the engine clock past the retry. The backend is a member
 * of the fixture, so it keeps running while the client restarts.
 */
#include <string>

#include <gtest/gtest.h>

#include "backend/RemoteVariable.h"
#include "backend/TovGmRemoteSettings.h"
#include "e2e/ClientAgainstDevBackend.h"

namespace StatStoreTests {
namespace {

using Tovane::GameMaster::RemoteFloat;
using Tovane::GameMaster::TovGm;
using Tovane::GameMaster::TovGmRemoteSettings;

TEST_F(ClientAgainstDevBackendTest, ADeviceRegistersKeepsItsPlayerIdAcrossStartsAndGetsTheSettingsFile) {
    RemoteFloat rate("baseFireRate", 1.0f);
    StartAndInitialize();
    const std::int64_t first = TovGm::PlayerId();
    EXPECT_GT(first, 0);
    EXPECT_EQ(rate, 2.5f) << "the value of the local backend's settings file";
    Step(1);
    EXPECT_TRUE(TovGmRemoteSettings::IsInitialized());

    StartAndInitialize();
    EXPECT_EQ(TovGm::PlayerId(), first);
}

TEST_F(ClientAgainstDevBackendTest, AnInitializeTheServerFailsIsRetriedUntilItAnswers) {
    ASSERT_EQ(backend.Post("/_fault", "path=initialize&mode=http500")->status, 200);
    Restart();
    Construct(Url());
    TovGm::Initialize();
    Run(2);
    ASSERT_TRUE(WaitForRequests());
    ASSERT_FALSE(backend.WaitForLine("/tracker/initialize").empty());
    EXPECT_FALSE(TovGm::IsInitialized());

    ASSERT_EQ(backend.Post("/_fault", "path=initialize&mode=none")->status, 200);
    // The clock has already run 2, so 2 + 5 = 7 is still short of the retry, and the 6 below bring
    // it to 13, past it.
    Run(5);
    ASSERT_TRUE(WaitForRequests());
    EXPECT_FALSE(TovGm::IsInitialized()) << "no attempt before the retry interval";
    Run(6); // past the retry interval, on the engine clock
    ASSERT_TRUE(WaitUntil([] { return TovGm::IsInitialized(); }));
    EXPECT_GT(TovGm::PlayerId(), 0);
}

} // namespace
} // namespace StatStoreTests
