/*
 * Checks the stat classes on their own, without engine or store: a write is clamped to the bounds
 * first and then compared with the current value, and a real difference alone sets the dirty flag
 * and raises Changed. Typed access must match the stat's kind. The container stats hold their
 * content as JSON text, so reading gives a separate object that has to be written back, and
 * damaged text leaves the old content in place.
 */
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/stats/BoolStat.h"
#include "core/stats/ContainerStats.h"
#include "core/stats/DateStat.h"
#include "core/stats/RangedStats.h"
#include "core/stats/StringStat.h"

namespace {

using namespace Tovane::Plugins::TovStats::Models;
using Engine::DateTime;

/// Counts the Changed raisings of a stat.
struct ChangeCounter {
    // The handler captures this and is not removed again, so a counter must stay where it was
    // built and must not be copied. Declared after its stat it is destroyed first, which is fine
    // as long as nothing raises Changed in between.
    explicit ChangeCounter(BaseStat& stat) {
        stat.Changed.Add([this] { ++count; });
    }
    int count = 0;
};

TEST(Stats, IntWriteClampsAndReportsOnlyEffectiveChanges) {
    struct Case {
        int current;
        int written;
        int expected;
        bool changed;
    };
    // Bounds of "UpgradeFirePower": [1, int max].
    const Case cases[] = {
        {1, 1, 1, false},
        {1, 0, 1, false},
        {5, 0, 1, true},
        {1, 7, 7, true},
        {1, std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), true},
    };
    // The result is judged after clamping. Writing 0 over 5 stores 1 and counts as a change, while
    // writing 0 over 1 also clamps to 1 and so changes nothing, raises nothing and leaves the stat
    // undirtied.
    for (const Case& c : cases) {
        IntStat stat(1, std::numeric_limits<int>::max(), c.current);
        ChangeCounter changes(stat);
        EXPECT_EQ(stat.Set<int>(c.written), c.changed) << c.current << " <- " << c.written;
        EXPECT_EQ(stat.Get<int>(), c.expected);
        EXPECT_EQ(stat.IsDirty(), c.changed);
        EXPECT_EQ(changes.count, c.changed ? 1 : 0);
    }
}

TEST(Stats, TwoArgumentConstructorsStartAtTheMinimum) {
    EXPECT_EQ(IntStat(3, 9).Current, 3);
    EXPECT_EQ(LongStat(-4, 9).Current, -4);
    EXPECT_EQ(FloatStat(0.5f, 9).Current, 0.5f);
}

TEST(Stats, FloatChangeNeedsAnyDifferenceAndNaNNeverChanges) {
    FloatStat stat(0, 10, 1);
    EXPECT_FALSE(stat.Set<float>(1));
    // The smallest step above 1 already counts, so no tolerance is applied when floats are
    // compared.
    EXPECT_TRUE(stat.Set<float>(std::nextafter(1.0f, 2.0f)));
    EXPECT_FALSE(stat.Set<float>(std::numeric_limits<float>::quiet_NaN()));
    // Infinity is clamped to the upper bound 10 and differs from the value just above 1 that the
    // NaN write left in place.
    EXPECT_TRUE(stat.Set<float>(std::numeric_limits<float>::infinity()));
    EXPECT_EQ(stat.Get<float>(), 10);
    EXPECT_TRUE(stat.Set<float>(-3));
    EXPECT_EQ(stat.Get<float>(), 0);
}

TEST(Stats, LongBoolAndStringChangeOnAnyDifference) {
    LongStat big(0, 100, 5);
    // 500 is cut to the bound 100, which still differs from 5.
    EXPECT_TRUE(big.Set<std::int64_t>(500));
    EXPECT_EQ(big.Get<std::int64_t>(), 100);

    BoolStat flag(true);
    EXPECT_FALSE(flag.Set<bool>(true));
    EXPECT_TRUE(flag.Set<bool>(false));
    EXPECT_EQ(flag.ValueText(), "False");

    StringStat text("a");
    std::string same = "a";
    EXPECT_FALSE(text.Set<std::string>(same));
    EXPECT_TRUE(text.Set<std::string>("b"));
    EXPECT_EQ(text.Get<std::string>(), "b");
}

TEST(Stats, DateStatKeepsTicksWithTheWidestBounds) {
    DateTime when(2024, 5, 6, 7, 8, 9, Engine::DateTimeKind::Utc);
    DateStat stat(when.Ticks());
    EXPECT_EQ(stat.Min, 0);
    EXPECT_EQ(stat.Max, DateTime::MaxTicks);
    EXPECT_EQ(stat.Get<DateTime>().Ticks(), when.Ticks());
    EXPECT_FALSE(stat.Set<DateTime>(when));

    // Raising the lower bound shows that dates clamp like numbers: MinValue lies below it and
    // becomes the ticks of when. This counts as a change because the line before had moved the
    // stat a day later.
    stat.Min = when.Ticks();
    EXPECT_TRUE(stat.Set<DateTime>(when.AddDays(1)));
    EXPECT_TRUE(stat.Set<DateTime>(DateTime::MinValue));
    EXPECT_EQ(stat.Current, when.Ticks());
}

TEST(Stats, AnotherTypeThanTheKindIsAnInvalidCast) {
    IntStat stat(0, 10, 1);
    EXPECT_THROW(stat.Get<float>(), InvalidCastException);
    // The value 1 would fit an int, yet the write is refused by type; no conversion takes place,
    // and the failed calls leave value and flag untouched.
    EXPECT_THROW(stat.Set<std::int64_t>(1), InvalidCastException);
    EXPECT_EQ(stat.Current, 1);
    EXPECT_FALSE(stat.IsDirty());
}

TEST(Stats, ClearingTheDirtyFlagRaisesNothing) {
    IntStat stat(0, 10, 1);
    ChangeCounter changes(stat);
    stat.Set<int>(2);
    stat.ClearDirty();
    EXPECT_FALSE(stat.IsDirty());
    EXPECT_EQ(changes.count, 1);
    // Setting the flag by hand raises Changed as a write does, taking the count from 1 to 2;
    // clearing it did not.
    stat.SetIsDirty(true);
    EXPECT_EQ(changes.count, 2);
}

struct Profile : TovGenerics::Utilities::IObservableModel {
    std::string name;
    int level = 0;
    // One list of names serves reading and writing, since Self can be deduced as a const or a
    // mutable Profile. The names are the keys of the stored JSON text.
    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("name", self.name);
        field("level", self.level);
    }
};

TEST(Stats, ContainerStatsKeepTheirContentAsText) {
    using List = TovGenerics::Utilities::ObservableList<int>;
    using Dict = TovGenerics::Utilities::ObservableDict<std::string, int>;

    ListStat<int> list({1, 2});
    EXPECT_EQ(list.Current, "[1,2]");
    EXPECT_TRUE(list.GetStatType().IsTextContainer());
    List read = list.Get<List>();
    read.Add(3);
    // That this write reports a change proves that Add altered the copy alone. Writing the same
    // list again yields equal text and reports none.
    EXPECT_TRUE(list.Set<List>(read));
    EXPECT_EQ(list.Current, "[1,2,3]");
    EXPECT_FALSE(list.Set<List>(read));

    DictionaryStat<std::string, int> dict;
    Dict entries;
    entries.Set("gold", 5);
    EXPECT_TRUE(dict.Set<Dict>(entries));
    EXPECT_EQ(dict.Get<Dict>()["gold"], 5);
    EXPECT_TRUE(dict.GetStatType().IsTextContainer());

    ObjectStat<Profile> object;
    EXPECT_TRUE(object.GetStatType().IsObservableModel());
    Profile profile;
    profile.name = "ann";
    profile.level = 3;
    EXPECT_TRUE(object.Set<Profile>(profile));
    EXPECT_EQ(object.Get<Profile>().level, 3);
}

TEST(Stats, ContainerStatsIgnoreDamagedText) {
    ListStat<int> list({4});
    list.Reconstruct("[5,6]");
    EXPECT_EQ(list.Current, "[5,6]");
    // Cut-off array, object instead of array, wrong element type, empty text, and text that would
    // only parse if it were pasted behind a key in an enclosing object. Each must leave [5,6] as
    // it was.
    for (const char* damaged : {"[5,", "{\"a\":1}", "[\"x\"]", "", "[1],\"items\":[2]"}) {
        list.Reconstruct(damaged);
        EXPECT_EQ(list.Current, "[5,6]") << damaged;
    }
    DictionaryStat<std::string, int> dict;
    std::string before = dict.Current;
    // Two keys with one value cannot be paired, so the whole text is dropped instead of keeping
    // the pair that fits.
    dict.Reconstruct(R"({"keys":["a","b"],"values":[1]})");
    EXPECT_EQ(dict.Current, before);
    ObjectStat<Profile> object;
    object.Reconstruct(R"({"name":"bo","level":2})");
    EXPECT_EQ(object.Get<Profile>().name, "bo");
    object.Reconstruct(R"({"level":"high"})");
    EXPECT_EQ(object.Get<Profile>().level, 2);
}

TEST(Stats, KindNames) {
    EXPECT_EQ(IntStat(0, 1).GetStatType().Name(), "int");
    EXPECT_EQ(FloatStat(0, 1).GetStatType().Name(), "float");
    EXPECT_EQ(LongStat(0, 1).GetStatType().Name(), "long");
    EXPECT_EQ(BoolStat(true).GetStatType().Name(), "bool");
    EXPECT_EQ(DateStat().GetStatType().Name(), "DateTime");
    EXPECT_EQ(StringStat("").GetStatType().Name(), "string");
    EXPECT_FALSE(StringStat("").GetStatType().IsTextContainer());
}

} // namespace
