/*
 * Follows remote settings from their source to the code that reads them. The source is the
 * backend's answer when online, or the copy stored in PlayerPrefs when offline or after a failed
 * first attempt. Taking a set raises "received" at once and refreshes the remote variables;
 * "initialized" follows only after further steps and releases the callbacks queued with
 * DoAfterInitialized. The later tests start from one delivered set and check how the getters
 * convert its values and when they fall back to the caller's default.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/RemoteSettingsTest.h"
#include "backend/RemoteVariable.h"

namespace StatStoreTests {
namespace {

using Engine::Json;
using Strings = std::vector<std::string>;
using Tovane::GameMaster::RemoteBool;
using Tovane::GameMaster::RemoteFloat;
using Tovane::GameMaster::RemoteInt;
using Tovane::GameMaster::RemoteString;
using Tovane::GameMaster::TovGm;

TEST_F(RemoteSettingsTest, OnlineTheDeliveredSetIsTakenStoredAndSettledOneFixedStepLater) {
    GoOnline();
    RemoteFloat rate("baseFireRate", 2.5f);
    RemoteSettings remoteSettings;
    // Records the rate at the moment the callback runs, which shows whether the variable was
    // refreshed before the waiters were released.
    float seenByWaiter = 0;
    RemoteSettings::DoAfterInitialized([&] { seenByWaiter = rate; });
    Step(3);
    // When online, creating the settings decides nothing; without an answer the steps raise no
    // event.
    EXPECT_TRUE(events.empty());

    // The number arrives as a string and still becomes 3.25 in the float variable, replacing the
    // default 2.5.
    Deliver(R"({"baseFireRate": "3.25"})");
    EXPECT_EQ(events, Strings({"received true"}));
    EXPECT_EQ(float(rate), 3.25f);
    // Received is not yet initialized: the variable already has its new value, but the waiter is
    // still held back.
    EXPECT_FALSE(RemoteSettings::IsInitialized());
    EXPECT_EQ(seenByWaiter, 0);
    Step(2);
    EXPECT_EQ(events, Strings({"received true", "initialized true"}));
    EXPECT_TRUE(RemoteSettings::IsInitialized());
    EXPECT_EQ(seenByWaiter, 3.25f);
    // The text is stored exactly as delivered, so a later offline start can parse it again.
    EXPECT_EQ(Engine::PlayerPrefs::GetString("settings"), R"({"baseFireRate": "3.25"})");

    bool ranNow = false;
    // Once the settings are initialized nothing is queued; the callback runs inside this call.
    RemoteSettings::DoAfterInitialized([&] { ranNow = true; });
    EXPECT_TRUE(ranNow);
}

TEST_F(RemoteSettingsTest, OfflineTheStoredCopyIsUsed) {
    // Written before the settings are created, because offline they read the stored copy during
    // construction.
    WriteFile({{"settings", {{"string", R"({"seedNumber": 12, "entryHintEnabled": "True"})"}}}});
    // One variable is made before the settings and one after them. The first is refreshed when the
    // copy is taken, the second reads the held set in its own constructor, and both must end with
    // stored values.
    RemoteInt seed("seedNumber", 944132);
    RemoteSettings remoteSettings;
    RemoteBool hint("entryHintEnabled", false);
    EXPECT_TRUE(Logged("There is NO internet connection!"));
    EXPECT_EQ(events, Strings({"received true"}));
    EXPECT_EQ(int(seed), 12);
    EXPECT_TRUE(bool(hint));
    Step(2);
    EXPECT_EQ(events, Strings({"received true", "initialized true"}));
}

TEST_F(RemoteSettingsTest, OfflineWithoutAStoredCopyStartUpStillProceeds) {
    RemoteInt seed("seedNumber", 944132);
    RemoteSettings remoteSettings;
    Step(2);
    // Having no settings at all still settles, with false in both events, so code waiting for
    // start-up is not stuck.
    EXPECT_EQ(events, Strings({"received false", "initialized false"}));
    EXPECT_EQ(int(seed), 944132);
    // A variable refreshed while no set was received keeps its default without complaining about
    // its key.
    EXPECT_FALSE(Logged("does not exist in TovRemoteSettings"));
    EXPECT_FALSE(RemoteSettings::HasKey("seedNumber"));
    EXPECT_TRUE(Logged("[TovGmRemoteSettings] : TovRemoteSettings did NOT received!"));
    console.Clear();
    EXPECT_EQ(RemoteSettings::GetInt("seedNumber", 4), 4);
    EXPECT_EQ(RemoteSettings::GetString("seedNumber", "d"), "d");
    EXPECT_EQ(*RemoteSettings::GetObject("o", Json{{"d", 1}}), (Json{{"d", 1}}));
    EXPECT_EQ(RemoteSettings::GetArray<int>("l", {7}), std::vector<int>{7});
    // One error for each of the four getter calls above; the console was cleared just before them.
    EXPECT_EQ(On(Engine::LogChannel::Error).size(), 4u);
}

TEST_F(RemoteSettingsTest, AFailedFirstAttemptFallsBackAndALaterSuccessDeliversAgain) {
    GoOnline();
    WriteFile({{"settings", {{"string", R"({"rewardMultiplier": 3})"}}}});
    RemoteInt reward("rewardMultiplier", 2);
    int queuedRuns = 0;
    // Queued before the settings object exists, so the queue must not depend on it.
    RemoteSettings::DoAfterInitialized([&] { ++queuedRuns; });
    RemoteSettings remoteSettings;

    // The failed attempt makes the stored copy the source, and the reward goes from its default 2
    // to 3.
    TovGm::InitializationFailed.Raise();
    EXPECT_EQ(int(reward), 3);
    Step(2);
    EXPECT_EQ(queuedRuns, 1);
    TovGm::InitializationFailed.Raise(); // later failures keep the settings held
    Deliver(R"({"rewardMultiplier": 4})");
    EXPECT_EQ(int(reward), 4);
    Step(2);
    // Two pairs for three signals: the stored copy and the delivery each settle once, while the
    // second failure adds nothing.
    EXPECT_EQ(events, Strings({"received true", "initialized true", "received true", "initialized true"}));
    // A callback leaves the queue when it has run, so the second settlement does not call it
    // again.
    EXPECT_EQ(queuedRuns, 1);
    EXPECT_EQ(Engine::PlayerPrefs::GetString("settings"), R"({"rewardMultiplier": 4})");
}

TEST_F(RemoteSettingsTest, FailureWithoutACopyThenSuccessTurnsReceivedOn) {
    GoOnline();
    RemoteSettings remoteSettings;
    TovGm::InitializationFailed.Raise();
    // With neither an answer nor a stored copy nothing counts as received, until the delivery
    // below turns it on.
    EXPECT_FALSE(RemoteSettings::IsRemoteSettingsReceived());
    Deliver(R"({"a": 1})");
    EXPECT_TRUE(RemoteSettings::IsRemoteSettingsReceived());
    EXPECT_EQ(RemoteSettings::GetInt("a", 0), 1);
}

TEST_F(RemoteSettingsTest, AFailedAttemptAfterADeliveryKeepsTheDeliveredSettings) {
    GoOnline();
    RemoteSettings remoteSettings;
    Deliver("[1, 2"); // received, but not stored: there is no copy to fall back to
    TovGm::InitializationFailed.Raise();
    EXPECT_TRUE(RemoteSettings::IsRemoteSettingsReceived());
    Step(2);
    // A single pair shows that the failure neither withdrew the delivery nor started a second
    // settlement.
    EXPECT_EQ(events, Strings({"received true", "initialized true"}));
}

class DeliveredSettingsTest : public RemoteSettingsTest {
protected:
    // The settings are created inside the optional only after going online; built any earlier they
    // would take the offline path. The console is cleared last, so that tests see only messages
    // they cause themselves.
    void SetUp() override {
        RemoteSettingsTest::SetUp();
        GoOnline();
        remoteSettings.emplace();
        Deliver(R"({"s25": "2.5", "abc": "abc", "T": "TRUE", "half": 0.5, "big": 4294967296, "int": 7,
                    "neg": " -3 ", "b": true, "f": 1.25, "nested": {"x": 1}, "list": [1, "x", 3],
                    "bad": ["x", [1]], "str": "hello", "withNull": [null, 2], "empty": []})");
        console.Clear();
    }
    std::optional<RemoteSettings> remoteSettings;
};

TEST_F(DeliveredSettingsTest, TypedGettersParseTheTextFormOfTheValue) {
    // The default is for missing keys only. A key that exists but does not parse gives zero: "2.5"
    // is no whole number, so the result is 0 and not 9.
    EXPECT_EQ(RemoteSettings::GetInt("s25", 9), 0);
    EXPECT_EQ(RemoteSettings::GetFloat("abc", 9), 0);
    EXPECT_TRUE(RemoteSettings::GetBool("T", false));
    EXPECT_EQ(RemoteSettings::GetInt("half", 9), 0);
    // 4294967296 is 2 to the power of 32, one more than 32 bits can hold, and gives 0 instead of a
    // wrapped or clamped value.
    EXPECT_EQ(RemoteSettings::GetInt("big", 9), 0);
    EXPECT_EQ(RemoteSettings::GetInt("int", 9), 7);
    // Blanks around the number are ignored, so " -3 " reads as -3.
    EXPECT_EQ(RemoteSettings::GetInt("neg", 9), -3);
    EXPECT_EQ(RemoteSettings::GetFloat("s25", 9), 2.5f);
    EXPECT_EQ(RemoteSettings::GetFloat("f", 9), 1.25f);
    EXPECT_TRUE(RemoteSettings::GetBool("b", false));
    // Text that is no boolean reads as false, even though the caller's default is true.
    EXPECT_FALSE(RemoteSettings::GetBool("abc", true));
    EXPECT_EQ(RemoteSettings::GetInt("missing", 9), 9);
    EXPECT_EQ(RemoteSettings::GetString("int", "d"), "7");
    // Booleans turn into text with a capital letter, unlike the true in the JSON.
    EXPECT_EQ(RemoteSettings::GetString("b", "d"), "True");
    EXPECT_EQ(RemoteSettings::GetString("f", "d"), "1.25");
    EXPECT_EQ(RemoteSettings::GetString("missing", "d"), "d");
    EXPECT_TRUE(RemoteSettings::HasKey("nested"));
    EXPECT_FALSE(RemoteSettings::HasKey("missing"));
    EXPECT_TRUE(console.lines().empty());
}

TEST_F(DeliveredSettingsTest, ListsConvertElementByElement) {
    // Elements that do not convert are dropped and the rest keep their order: [1, "x", 3] gives
    // {1, 3} as ints, but all three as strings.
    EXPECT_EQ(RemoteSettings::GetArray<int>("list", {9}), (std::vector<int>{1, 3}));
    EXPECT_EQ(RemoteSettings::GetArray<std::string>("list", {}), (std::vector<std::string>{"1", "x", "3"}));
    // When no element survives, the default is returned; an empty list is treated the same way.
    EXPECT_EQ(RemoteSettings::GetArray<int>("bad", {9}), std::vector<int>{9});
    EXPECT_EQ(RemoteSettings::GetArray<int>("empty", {9}), std::vector<int>{9});
    EXPECT_EQ(RemoteSettings::GetArray<int>("missing", {9}), std::vector<int>{9});
    // A null is skipped for plain ints but kept as nullopt when the element type is optional.
    EXPECT_EQ(RemoteSettings::GetArray<int>("withNull", {}), std::vector<int>{2});
    EXPECT_EQ(RemoteSettings::GetArray<std::optional<int>>("withNull", {}),
              (std::vector<std::optional<int>>{std::nullopt, 2}));
    EXPECT_TRUE(console.lines().empty());
    // A value that is no list also gives the default, but this time with a message, unlike the
    // cases above.
    EXPECT_EQ(RemoteSettings::GetArray<int>("str", {9}), std::vector<int>{9});
    EXPECT_TRUE(Logged("Incoming object is NOT list!!!!"));
}

TEST_F(DeliveredSettingsTest, ObjectsAreTheHeldMapItself) {
    // The pointer leads into the held settings, so the y added through it is seen by the next
    // call.
    auto nested = RemoteSettings::GetObject("nested", Json::object());
    (*nested)["y"] = 2;
    EXPECT_EQ(*RemoteSettings::GetObject("nested", Json::object()), (Json{{"x", 1}, {"y", 2}}));
    // The key holds the number 7 and no object, so the caller gets a copy of the fallback.
    // Changing that copy must reach neither the fallback nor what a later call returns.
    Json fallback{{"d", 1}};
    auto copy = RemoteSettings::GetObject("int", fallback);
    (*copy)["e"] = 2;
    EXPECT_EQ(*RemoteSettings::GetObject("int", fallback), fallback);
}

TEST_F(DeliveredSettingsTest, VariablesTakeHeldSettingsAtConstructionOrStayConstant) {
    // Made after the delivery, so it takes the held 7 at once, while Default still reports the 0
    // it was given.
    RemoteInt late("int", 0);
    EXPECT_EQ(int(late), 7);
    EXPECT_EQ(late.Default(), 0);
    EXPECT_EQ(late.ToString(), "7");
    RemoteString constant("", "fixed");
    EXPECT_TRUE(console.lines().empty());
    // With settings held, a key they lack is reported as an error and the variable stays at its
    // default.
    RemoteFloat absent("nothere", 1.5f);
    EXPECT_EQ(On(Engine::LogChannel::Error),
              Strings({"[RemoteVariable] : Key: 'nothere' does not exist in TovRemoteSettings."}));
    console.Clear();
    remoteSettings->SetRemoteSettingsReceived(true); // another settlement refreshes every variable
    EXPECT_EQ(std::string(constant), "fixed");
    EXPECT_EQ(float(absent), 1.5f);
    EXPECT_EQ(absent.ConvertToString(), "1.5");
    // The refresh looks the key up again, so the error returns after the console was cleared.
    EXPECT_TRUE(Logged("Key: 'nothere' does not exist in TovRemoteSettings."));
}

TEST_F(RemoteSettingsTest, AnAnswerWithoutSettingsCountsAsAnEmptySet) {
    GoOnline();
    WriteFile({{"settings", {{"string", R"({"a": 1})"}}}});
    // The message checked below is logged at debug level, so that level has to be switched on
    // first.
    RemoteSettings::Log.DebugLevel = Tovane::Logging::DebugLevels::Debug;
    RemoteSettings remoteSettings;
    // Called directly because Deliver always adds a settings entry, and this answer must have
    // none.
    TovGm::CompleteInitialization(1, Json{{"playerId", 1}}, {});
    EXPECT_TRUE(Logged("[DEBUG] [TovGmRemoteSettings] : Server did NOT return any RemoteSettings"));
    Step(2);
    EXPECT_EQ(events, Strings({"received true", "initialized true"}));
    // The stored copy is no substitute for an answer that came without settings: its key stays
    // unknown, and the copy itself is left as it was.
    EXPECT_FALSE(RemoteSettings::HasKey("a"));
    EXPECT_EQ(Engine::PlayerPrefs::GetString("settings"), R"({"a": 1})");
}

TEST_F(RemoteSettingsTest, SettingsTextThatIsNoObjectIsAnEmptySetAndKeepsTheStoredCopy) {
    GoOnline();
    WriteFile({{"settings", {{"string", R"({"a": 1})"}}}});
    RemoteInt a("a", 5);
    RemoteSettings remoteSettings;
    // The list is cut off, so it does not parse; the answer still counts as received, with no keys
    // in it.
    Deliver("[1, 2");
    EXPECT_TRUE(RemoteSettings::IsRemoteSettingsReceived());
    EXPECT_EQ(RemoteSettings::GetInt("a", 6), 6);
    // The variable keeps its own default 5, while the getter above returned the 6 passed to it.
    EXPECT_EQ(int(a), 5);
    EXPECT_EQ(Engine::PlayerPrefs::GetString("settings"), R"({"a": 1})");
}

TEST_F(RemoteSettingsTest, ADamagedStoredCopyIsAnEmptySet) {
    // One text that breaks off, then two that are valid JSON but no objects; all three must end as
    // an empty set.
    for (const char* stored : {"{\"a\": ", "42", "\"text\""}) {
        // Each text needs a new start of the program, or state held from the previous round could
        // answer for it.
        Restart();
        events.clear();
        WriteFile({{"settings", {{"string", stored}}}});
        RemoteSettings remoteSettings;
        // The copy exists, so it counts as received although nothing in it can be used.
        EXPECT_EQ(events, Strings({"received true"})) << stored;
        EXPECT_FALSE(RemoteSettings::HasKey("a"));
        EXPECT_EQ(RemoteSettings::GetString("a", "d"), "d");
    }
}

} // namespace
} // namespace StatStoreTests
