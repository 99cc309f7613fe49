/*
 * Checks that records can be filled from JSON and written back through a single list of their
 * fields. Each record's Fields function names its members to a visitor, and FromJson and ToJson
 * both walk that list, so reading and writing cannot drift apart. The Settings record holds one
 * field for each supported shape, from plain numbers to nested records and lists of them. The
 * tests cover what happens to a field that is absent, of the wrong kind or out of range, and then
 * a full round trip.
 */
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/json/JsonRecord.h"

using namespace Engine;

namespace {

// The numbers are what the JSON holds. They have gaps, so reading 4 as PingPong shows that the
// value is used and not the position in the list.
enum class WrapMode { Clamp = 1, Loop = 2, PingPong = 4 };

struct Key {
    float Time = 0;
    float Value = 0;

    // Self is a template parameter so that the same list can serve a record being filled and a
    // const one being written. The order of the calls is the order of the members in the output.
    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("Time", self.Time);
        field("Value", self.Value);
    }
};

// Defaults such as level 3, playerId -1 and counts {9} are not zero, so a field that was left
// alone can be told from one that was cleared.
struct Settings {
    std::string id = "default-id";
    int level = 3;
    std::int64_t playerId = -1;
    double ecpm = 0.5;
    bool enabled = true;
    std::optional<std::string> storeId;
    WrapMode wrap = WrapMode::Clamp;
    std::vector<int> counts = {9};
    Key firstKey;
    std::vector<Key> keys;
    Json extra;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("id", self.id);
        field("level", self.level);
        field("playerId", self.playerId);
        field("ecpm", self.ecpm);
        field("enabled", self.enabled);
        field("storeId", self.storeId);
        field("wrap", self.wrap);
        field("counts", self.counts);
        field("firstKey", self.firstKey);
        field("keys", self.keys);
        field("extra", self.extra);
    }
};

// A failed parse marks the test as failed but does not stop it; the caller then goes on with a
// null value.
Json Parse(const std::string& text) {
    Json value;
    EXPECT_TRUE(TryParseJson(text, value)) << text;
    return value;
}

TEST(JsonRecordTest, PresentFieldsAreFilledAbsentOnesKeepTheirDefaultsAndUnknownOnesAreIgnored) {
    Settings settings;
    std::vector<std::string> mismatched;
    ASSERT_TRUE(FromJson(Parse(R"({"id": "abc", "playerId": 9007199254740993, "wrap": 4,
                                   "storeId": "s1", "firstKey": {"Value": 2.5}, "unknown": [1, 2],
                                   "keys": [{"Time": 1}, {"Time": 2, "Value": 0.1}],
                                   "extra": {"any": null}})"),
                         settings, &mismatched));
    EXPECT_TRUE(mismatched.empty());
    EXPECT_EQ(settings.id, "abc");
    // The number is 2^53 + 1, the first whole number a double cannot hold; it would come back as
    // 9007199254740992.
    EXPECT_EQ(settings.playerId, 9007199254740993) << "64-bit integers are not rounded through a double";
    EXPECT_EQ(settings.wrap, WrapMode::PingPong);
    EXPECT_EQ(settings.storeId, "s1");
    EXPECT_EQ(settings.firstKey.Time, 0.0f);
    EXPECT_EQ(settings.firstKey.Value, 2.5f);
    ASSERT_EQ(settings.keys.size(), 2u);
    EXPECT_EQ(settings.keys[0].Time, 1.0f);
    EXPECT_EQ(settings.keys[1].Value, 0.1f);
    EXPECT_EQ(settings.extra, Parse(R"({"any": null})"));
    EXPECT_EQ(settings.level, 3);
    EXPECT_EQ(settings.ecpm, 0.5);
    EXPECT_TRUE(settings.enabled);
    EXPECT_EQ(settings.counts, std::vector<int>{9});
}

TEST(JsonRecordTest, FieldsOfTheWrongKindKeepTheirValuesAndAreReportedByPath) {
    Settings settings;
    std::vector<std::string> mismatched;
    // The read still returns true, because the root is a map; bad fields only show up in the list.
    // A null is a proper value for the optional storeId and is not reported. For wrap, 1e3 is
    // whole in value but counts as a real because of its exponent, so it is refused.
    ASSERT_TRUE(FromJson(Parse(R"({"id": 5, "level": 2.5, "playerId": "7", "ecpm": 2, "enabled": 1,
                                   "storeId": null, "wrap": 1e3, "counts": [1, "x", 3],
                                   "firstKey": {"Time": "late", "Value": 4},
                                   "keys": [{"Time": 1}, {"Value": true}]})"),
                         settings, &mismatched));
    // Paths follow the order of Fields, with a dot into a nested record and an index into a list
    // of records. A list of plain values is reported under its own name, so the bad "x" gives
    // counts and not counts[1].
    EXPECT_EQ(mismatched, (std::vector<std::string>{"id", "level", "playerId", "enabled", "wrap", "counts",
                                                    "firstKey.Time", "keys[1].Value"}));
    EXPECT_EQ(settings.id, "default-id");
    EXPECT_EQ(settings.level, 3);
    EXPECT_EQ(settings.playerId, -1);
    EXPECT_EQ(settings.ecpm, 2.0) << "an integer reads into a real field";
    EXPECT_TRUE(settings.enabled);
    EXPECT_EQ(settings.storeId, std::nullopt);
    EXPECT_EQ(settings.wrap, WrapMode::Clamp);
    EXPECT_EQ(settings.counts, std::vector<int>{9}) << "a list is taken only whole";
    EXPECT_EQ(settings.firstKey.Value, 4.0f);
    ASSERT_EQ(settings.keys.size(), 2u) << "elements that are maps are read field by field";
    EXPECT_EQ(settings.keys[0].Time, 1.0f);
}

TEST(JsonRecordTest, OutOfRangeNumbersAndNonMapsAreRefused) {
    Settings settings;
    std::vector<std::string> mismatched;
    // 2147483648 is one above the largest int, and 1e39 fits a double but not a float. In keys the
    // element is no map, so there is no field to name and the list itself is reported.
    ASSERT_TRUE(FromJson(Parse(R"({"level": 2147483648, "firstKey": {"Time": 1e39}, "keys": [1]})"), settings,
                         &mismatched));
    EXPECT_EQ(mismatched, (std::vector<std::string>{"level", "firstKey.Time", "keys"}));
    // The quoted braces are a string that merely looks like a map; it is refused like the rest,
    // and the record keeps what it had.
    for (const char* text : {"[]", "\"{}\"", "null", "3"}) {
        settings.id = "kept";
        EXPECT_FALSE(FromJson(Parse(text), settings)) << text;
        EXPECT_EQ(settings.id, "kept");
    }
}

TEST(JsonRecordTest, RecordsAreWrittenFieldByFieldInDeclarationOrderAndReadBackEqual) {
    Settings settings;
    settings.id = "x";
    settings.playerId = 9007199254740993;
    settings.ecpm = 0.25;
    settings.wrap = WrapMode::Loop;
    settings.firstKey = {0.1f, 1.0f / 3.0f};
    settings.keys = {{1, 2}, {3, 4}};
    Json written = ToJson(settings);
    // Floats are written in their shortest form, 0.33333334 for a third, and not with the long
    // tail of the widened double. Empty values such as storeId and extra are written as null, not
    // left out.
    EXPECT_EQ(written.dump(),
              R"({"id":"x","level":3,"playerId":9007199254740993,"ecpm":0.25,"enabled":true,)"
              R"("storeId":null,"wrap":2,"counts":[9],"firstKey":{"Time":0.1,"Value":0.33333334},)"
              R"("keys":[{"Time":1.0,"Value":2.0},{"Time":3.0,"Value":4.0}],"extra":null})");

    Settings back;
    // Starts with a value so that the null in the text has something to clear; from an empty
    // optional the last check would pass even if null were ignored.
    back.storeId = "replaced by null";
    std::vector<std::string> mismatched;
    ASSERT_TRUE(FromJson(Parse(written.dump()), back, &mismatched));
    EXPECT_TRUE(mismatched.empty());
    // Settings has no equality operator, so the two records are compared through their JSON.
    EXPECT_EQ(ToJson(back), written);
    EXPECT_EQ(back.firstKey.Value, 1.0f / 3.0f);
    EXPECT_EQ(back.storeId, std::nullopt);
}

} // namespace
