/*
 * Checks a dictionary that raises Changed when its contents change and also when a model it holds
 * reports a change of its own. The tests count raises through a small wrapper and set the count
 * back to zero before the step of interest, so that the raises caused by filling the dictionary do
 * not blur the result. Subscriptions must follow the contents through replacing, removing,
 * clearing, copying, restoring and destruction. Storing goes through two parallel arrays and
 * raises nothing.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/utilities/ObservableDict.h"

using TovGenerics::Utilities::IObservableModel;
using TovGenerics::Utilities::ObservableDict;

namespace {

// A value with observable state; Touch raises the event that a dictionary listens to while it
// holds the model.
struct Model : IObservableModel {
    void Touch() { PropertyChanged.Raise(); }
};

// The handler keeps the address of this object, so a Counted has to stay where it was built.
template <class K, class V> struct Counted {
    ObservableDict<K, V> dict;
    int changes = 0;
    Counted() {
        dict.Changed.Add([this] { ++changes; });
    }
};

} // namespace

TEST(ObservableDictTest, ChangesRaiseChangedAndFailedOperationsRaiseNothing) {
    Counted<std::string, int> c;
    c.dict.Add("b", 2);
    c.dict.Add({"a", 1});
    c.dict.Set("b", 20);
    c.dict.Set("c", 3);
    // Two adds, one replacement of b and one Set that inserts c make four.
    EXPECT_EQ(c.changes, 4);

    // Add refuses a key that is present and leaves its value alone, whereas Set above replaced it.
    EXPECT_THROW(c.dict.Add("a", 99), std::invalid_argument);
    EXPECT_EQ(c.dict["a"], 1);
    EXPECT_FALSE(c.dict.Remove("zz"));
    EXPECT_THROW(c.dict["zz"], std::out_of_range);
    EXPECT_EQ(c.changes, 4);

    // Entries come out sorted by key, although b was added before a.
    EXPECT_EQ(c.dict.Keys(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(c.dict.Values(), (std::vector<int>{1, 20, 3}));
    EXPECT_TRUE(c.dict.Contains({"b", 20}));
    EXPECT_FALSE(c.dict.Contains({"b", 2}));
    int value = -1;
    EXPECT_FALSE(c.dict.TryGetValue("zz", value));
    // A miss overwrites the out value with the default, so the -1 is gone.
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(c.dict.TryGetValue("c", value));
    EXPECT_EQ(value, 3);

    EXPECT_TRUE(c.dict.Remove("b"));
    c.dict.Clear();
    // One raise for Remove and one for Clear, although Clear dropped two entries: 4 + 2 = 6.
    EXPECT_EQ(c.changes, 6);
    EXPECT_EQ(c.dict.Count(), 0);
}

TEST(ObservableDictTest, UnsupportedOperationsThrow) {
    ObservableDict<int, int> dict;
    dict.Add(1, 1);
    std::vector<std::pair<int, int>> array(1);
    EXPECT_THROW(dict.CopyTo(array, 0), std::logic_error);
    // The pair form throws even though this very pair is present, and the entry stays.
    EXPECT_THROW(dict.Remove({1, 1}), std::logic_error);
    EXPECT_TRUE(dict.ContainsKey(1));
}

TEST(ObservableDictTest, ObservedValuesRaiseChangedOnlyWhileHeld) {
    auto first = std::make_shared<Model>();
    auto second = std::make_shared<Model>();
    auto third = std::make_shared<Model>();
    Counted<int, std::shared_ptr<Model>> c;
    c.dict.Add(1, first);
    c.dict.Add(2, second);
    c.changes = 0;
    first->Touch();
    EXPECT_EQ(c.changes, 1);

    c.dict.Set(1, third); // the replaced value is let go
    c.changes = 0;
    first->Touch();
    third->Touch();
    // Only third is still held under key 1, so two touches give one raise.
    EXPECT_EQ(c.changes, 1);

    c.dict.Remove(2);
    c.changes = 0;
    second->Touch();
    EXPECT_EQ(c.changes, 0);

    c.dict.Clear();
    EXPECT_FALSE(third->PropertyChanged.HasSubscribers());
}

TEST(ObservableDictTest, CopyObservesTheValuesWithoutRaisingAndDestructionLetsThemGo) {
    Model model;
    Counted<int, Model*> original;
    original.dict.Add(1, &model);
    original.changes = 0;
    {
        ObservableDict<int, Model*> copy(original.dict);
        int copyChanges = 0;
        copy.Changed.Add([&] { ++copyChanges; });
        EXPECT_EQ(original.changes, 0);
        EXPECT_EQ(copy[1], &model);
        // Both dictionaries have a subscription of their own on the model, so one touch raises
        // Changed once in each. Had the copy taken over the handlers too, the original would count
        // 2.
        model.Touch();
        EXPECT_EQ(copyChanges, 1);
        EXPECT_EQ(original.changes, 1);
    }
    EXPECT_EQ(model.PropertyChanged.Count(), 1u); // the original's only
}

TEST(ObservableDictTest, StoresAndRestoresThroughTheArraysWithoutRaising) {
    Counted<std::string, int> c;
    // An empty dictionary leaves both arrays unset, which is not the same as storing empty ones.
    c.dict.OnBeforeSerialize();
    EXPECT_FALSE(c.dict.serialized.keys.has_value());
    EXPECT_FALSE(c.dict.serialized.values.has_value());

    c.dict.Add("y", 2);
    c.dict.Add("x", 1);
    c.dict.OnBeforeSerialize();
    EXPECT_EQ(*c.dict.serialized.keys, (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(*c.dict.serialized.values, (std::vector<int>{1, 2}));

    // There is one value too few, so r at index 2 gets the default 0.
    c.dict.serialized.keys = {"p", "q", "r"};
    c.dict.serialized.values = {7, 8};
    c.changes = 0;
    c.dict.OnAfterDeserialize();
    EXPECT_EQ(c.changes, 0);
    EXPECT_EQ(c.dict.Keys(), (std::vector<std::string>{"p", "q", "r"}));
    EXPECT_EQ(c.dict["r"], 0);
    EXPECT_FALSE(c.dict.serialized.keys.has_value());
}

TEST(ObservableDictTest, RestoringObservedValuesLetsTheOldOnesGo) {
    // Declared before the dictionary and therefore destroyed after it, so it can still unsubscribe
    // from live models.
    Model oldModel, newModel;
    Counted<int, Model*> c;
    c.dict.Add(1, &oldModel);
    c.dict.serialized.keys = {1};
    c.dict.serialized.values = {&newModel};
    // Key 1 passes from the old model to the new one, and the subscription has to move with it.
    c.dict.OnAfterDeserialize();
    EXPECT_FALSE(oldModel.PropertyChanged.HasSubscribers());
    c.changes = 0;
    newModel.Touch();
    EXPECT_EQ(c.changes, 1);
}
