/*
 * Checks the client's static state without a server by calling CompleteInitialization directly,
 * and checks how delivered game settings are decoded and merged. Callbacks registered before the
 * answer are kept until it comes, later ones get the stored answer, and a restart clears both the
 * player and the callbacks. The settings test needs no client: it decodes one JSON object and
 * merges it over built-in values.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/TovGm.h"
#include "backend/TovGmGameSettings.h"
#include "core/stats/StatStoreTest.h"
#include "platform/json/JsonRecord.h"

namespace StatStoreTests {
namespace {

using Engine::Json;
using Tovane::GameMaster::TovGm;
using Tovane::GameMaster::TovGmGameSettings;

class TovGmTest : public StatStoreTest {};

TEST_F(TovGmTest, WaitersGetTheAnswerOnceWhetherTheyCameEarlyOrLate) {
    std::vector<std::string> calls;
    TovGm::DoAfterInitialized([&](const TovGm::Parameters& parameters, const TovGmGameSettings& settings) {
        calls.push_back("early " + parameters["tag"].get<std::string>() + " " +
                        settings.AppStoreId().value_or(""));
    });
    TovGm::DoAfterInitialized([&] { calls.push_back("early plain"); });
    EXPECT_FALSE(TovGm::IsInitialized());

    // The waiting callbacks run here in the order they were registered, both the one with
    // arguments and the plain one.
    TovGm::CompleteInitialization(42, Json{{"tag", "first"}}, TovGmGameSettings("fb", "tok", 1, "store"));
    EXPECT_TRUE(TovGm::IsInitialized());
    EXPECT_EQ(TovGm::PlayerId(), 42);
    EXPECT_TRUE(Logged("[TovGm] : Initialization completed! PlayerId: 42"));
    TovGm::DoAfterInitialized([&](const TovGm::Parameters& parameters, const TovGmGameSettings&) {
        calls.push_back("late " + parameters["tag"].get<std::string>());
    });
    // A second answer reaches none of the three callbacks again, so the tag \"second\" does not
    // appear in the list.
    TovGm::CompleteInitialization(42, Json{{"tag", "second"}}, {});
    EXPECT_EQ(calls, (std::vector<std::string>{"early first store", "early plain", "late first"}));
}

// Zero doubles as the id of no player: the event is still raised, but IsInitialized stays false.
TEST_F(TovGmTest, AnIdOfZeroRaisesInitializedButLeavesTheClientUninitialized) {
    int raised = 0;
    auto handle =
        TovGm::Initialized.Add([&](const TovGm::Parameters&, const TovGmGameSettings&) { ++raised; });
    TovGm::CompleteInitialization(0, Json::object(), {});
    // The event is static and the handler holds a reference to a local counter, so it has to be
    // removed before the test returns.
    TovGm::Initialized.Remove(handle);
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(TovGm::IsInitialized());
}

TEST_F(TovGmTest, ANewStartForgetsThePlayerAndTheWaiters) {
    int runs = 0;
    TovGm::DoAfterInitialized([&] { ++runs; });
    // The restart drops the registered callback, so the completion below finds nobody to call.
    Restart();
    TovGm::CompleteInitialization(9, Json::object(), {});
    EXPECT_EQ(runs, 0);
    Restart();
    EXPECT_EQ(TovGm::PlayerId(), 0);
}

TEST(TovGmGameSettings, DecodesByFieldNameAndMergesOnlyWhatWasDelivered) {
    TovGmGameSettings delivered;
    // A null field and a missing field both decode to no value, and the unknown field is ignored
    // without failing the decode.
    ASSERT_TRUE(Engine::FromJson(
        Json::parse(R"({"facebookId": "fb", "minClientVersion": 0, "appStoreId": null, "other": 1})"),
        delivered));
    EXPECT_EQ(delivered.FacebookId(), "fb");
    EXPECT_FALSE(delivered.AdjustFirstOpenEventToken());
    EXPECT_FALSE(delivered.AppStoreId());

    TovGmGameSettings merged("builtin", "tok", 0.1f, "store");
    merged.CopyFrom(delivered);
    EXPECT_EQ(merged.FacebookId(), "fb");
    EXPECT_EQ(merged.AdjustFirstOpenEventToken(), "tok");
    // The delivered version 0 counts as not delivered, so the built-in 0.1 stays.
    EXPECT_EQ(merged.MinClientVersion(), 0.1f);
    EXPECT_EQ(merged.AppStoreId(), "store");
    // A token that is present replaces the old one whatever its text, and a negative version
    // replaces 0.1 because it is not zero.
    merged.CopyFrom(TovGmGameSettings(std::nullopt, "", -2.0f, "new"));
    EXPECT_EQ(merged.AdjustFirstOpenEventToken(), "");
    EXPECT_EQ(merged.MinClientVersion(), -2.0f);
    EXPECT_EQ(merged.AppStoreId(), "new");
}

} // namespace
} // namespace StatStoreTests
