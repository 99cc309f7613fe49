/*
 * Checks a dictionary sorted by key that can be written to two parallel arrays and rebuilt from
 * them. Callers fill or read the arrays in the serialized member, calling OnBeforeSerialize to
 * produce them and OnAfterDeserialize to take them in. The tests cover a dictionary that was never
 * written to, access by key and by pair, and restores from arrays that are uneven, incomplete or
 * hold a repeated key.
 */
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/utilities/SerializableDictionary.h"
#include "support/ConsoleCapture.h"

using TovGenerics::Utilities::DrawableDictionary;
using TovGenerics::Utilities::SerializableDictionary;

TEST(SerializableDictionaryTest, ANeverWrittenDictionaryReadsAsEmpty) {
    SerializableDictionary<std::string, int> dict;
    EXPECT_EQ(dict.Count(), 0);
    EXPECT_FALSE(dict.ContainsKey("a"));
    // Starts at 5 so that the default written on a miss can be told from a variable left
    // untouched.
    int value = 5;
    EXPECT_FALSE(dict.TryGetValue("a", value));
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(dict.Remove("a"));
    EXPECT_EQ(dict.begin(), dict.end());
    EXPECT_THROW(dict["a"], std::out_of_range);
    // Find answers a miss with null, where the index operator throws.
    EXPECT_EQ(dict.Find("a"), nullptr);
    dict.Clear();
    EXPECT_TRUE((std::is_base_of_v<DrawableDictionary, SerializableDictionary<int, int>>));
}

TEST(SerializableDictionaryTest, KeyAndPairOperations) {
    SerializableDictionary<std::string, int> dict;
    dict.Add("b", 2);
    dict.Add({"a", 1});
    dict.Set("c", 3);
    // The first Set inserted the key and this one replaces its value; Add would throw here.
    dict.Set("c", 30);
    EXPECT_THROW(dict.Add("a", 9), std::invalid_argument);
    EXPECT_EQ(dict["a"], 1);
    *dict.Find("b") += 5;
    // Find points at the stored value itself, so adding 5 through it turns the 2 into 7.
    EXPECT_EQ(dict["b"], 7);

    using Pair = SerializableDictionary<std::string, int>::value_type;
    EXPECT_TRUE(dict.Contains({"c", 30}));
    EXPECT_FALSE(dict.Remove(Pair{"c", 3})); // value differs
    EXPECT_TRUE(dict.Remove(Pair{"c", 30}));

    // The two entries fill slots 1 and 2. Starting at 2 leaves room for only one of them, so that
    // call throws.
    std::vector<std::pair<std::string, int>> array(3);
    dict.CopyTo(array, 1);
    EXPECT_EQ(array[1], (std::pair<std::string, int>{"a", 1}));
    EXPECT_EQ(array[2], (std::pair<std::string, int>{"b", 7}));
    EXPECT_THROW(dict.CopyTo(array, 2), std::out_of_range);
    EXPECT_EQ(dict.Keys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(dict.Values(), (std::vector<int>{1, 7}));
}

TEST(SerializableDictionaryTest, StoringFillsParallelArraysAndEmptyStoresNone) {
    SerializableDictionary<int, std::string> dict;
    dict.OnBeforeSerialize();
    // Both are optionals, so this asks whether an array was set at all, not whether it has
    // elements.
    EXPECT_FALSE(dict.serialized.keys || dict.serialized.values);

    dict.Add(2, "two");
    dict.Add(1, "one");
    dict.OnBeforeSerialize();
    // Key 1 comes first although 2 was added first, and the values follow the order of their keys.
    EXPECT_EQ(*dict.serialized.keys, (std::vector<int>{1, 2}));
    EXPECT_EQ(*dict.serialized.values, (std::vector<std::string>{"one", "two"}));

    dict.Clear();
    dict.OnBeforeSerialize(); // arrays of an earlier store do not linger
    EXPECT_FALSE(dict.serialized.keys || dict.serialized.values);
}

TEST(SerializableDictionaryTest, RestoringFromThreeKeysAndTwoValuesGivesTheThirdTheDefault) {
    SerializableDictionary<std::string, int> dict;
    // This entry has to disappear, because restoring replaces the contents and does not merge.
    dict.Add("old", 1);
    dict.serialized.keys = {"a", "b", "c"};
    dict.serialized.values = {1, 2};
    dict.OnAfterDeserialize();
    EXPECT_EQ(dict.Keys(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(dict["b"], 2);
    // Index 2 has a key but no value, so c gets the default of int.
    EXPECT_EQ(dict["c"], 0);
    EXPECT_FALSE(dict.serialized.keys || dict.serialized.values);
}

TEST(SerializableDictionaryTest, RestoringNeedsBothArraysAndKeepsTheFirstOfARepeatedKey) {
    SerializableDictionary<std::string, int> dict;
    dict.Add("kept", 1);
    dict.serialized.keys = {"a"};
    // Only the keys are set, so the restore leaves the present entry as it is.
    dict.OnAfterDeserialize();
    EXPECT_EQ(dict.Keys(), (std::vector<std::string>{"kept"}));

    TestSupport::ConsoleCapture console;
    dict.serialized.values = {1, 2};
    // The key a comes with 1 and then with 2. The first is kept, and the second is dropped with
    // one warning.
    dict.serialized.keys = {"a", "a"};
    dict.OnAfterDeserialize();
    EXPECT_EQ(dict.Count(), 1);
    EXPECT_EQ(dict["a"], 1);
    EXPECT_EQ(console.On(Engine::LogChannel::Warning).size(), 1u);
}
