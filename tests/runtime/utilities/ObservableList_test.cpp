/*
 * Checks a list that raises Changed once for a change of its contents and once more whenever an
 * observed item in it reports a change. A wrapper counts the raises, and tests reset the count
 * after filling the list. The subscription to an item has to live exactly as long as its place in
 * the list, which is tried with removal, replacement, clearing, duplicates, copies and
 * destruction. The last test covers index limits and copying into an array.
 */
#include <array>
#include <memory>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/utilities/ObservableList.h"

using TovGenerics::Utilities::IObservableModel;
using TovGenerics::Utilities::ObservableList;

namespace {

struct Model : IObservableModel {
    void Touch() { PropertyChanged.Raise(); }
};

// The handler captures the address of this object, so a Counted must not be moved or copied.
template <class T> struct Counted {
    ObservableList<T> list;
    int changes = 0;
    Counted() {
        list.Changed.Add([this] { ++changes; });
    }
};

} // namespace

TEST(ObservableListTest, EveryChangeRaisesChangedOnceAndAbsentRemovalRaisesNothing) {
    Counted<int> c;
    c.list.Add(1);
    c.list.Add(2);
    c.list.Add(3);
    EXPECT_EQ(c.changes, 3);
    EXPECT_FALSE(c.list.Remove(7));
    EXPECT_EQ(c.changes, 3);
    EXPECT_TRUE(c.list.Remove(2));
    c.list.Set(0, 10);
    c.list.Add(4);
    c.list.RemoveAt(1);
    // Three adds, then Remove, Set, Add and RemoveAt with one raise apiece; the failed Remove(7)
    // adds none.
    EXPECT_EQ(c.changes, 7);
    // The contents go from 1, 2, 3 to 1, 3, then 10, 3, then 10, 3, 4, and RemoveAt(1) takes out
    // the 3.
    EXPECT_EQ(std::vector<int>(c.list.begin(), c.list.end()), (std::vector<int>{10, 4}));
    EXPECT_TRUE(c.list.Contains(4));
    EXPECT_FALSE(c.list.Contains(3));
    EXPECT_FALSE(c.list.IsReadOnly());
}

TEST(ObservableListTest, ClearingThreeObservedItemsRaisesOnceAndStopsObservingThem) {
    Model a, b, d;
    Counted<Model*> c;
    for (Model* m : {&a, &b, &d})
        c.list.Add(m);
    c.changes = 0;
    c.list.Clear();
    // One raise for the whole operation, not one for each of the three items.
    EXPECT_EQ(c.changes, 1);
    EXPECT_EQ(c.list.Count(), 0);
    a.Touch();
    d.Touch();
    EXPECT_EQ(c.changes, 1);
    EXPECT_FALSE(a.PropertyChanged.HasSubscribers());
}

TEST(ObservableListTest, ItemChangesRaiseChangedWhileTheItemIsInTheList) {
    auto shared = std::make_shared<Model>();
    Counted<std::shared_ptr<Model>> c;
    c.list.Add(shared);
    c.changes = 0;
    shared->Touch();
    EXPECT_EQ(c.changes, 1);

    // Added twice, observed twice; removing one copy leaves one subscription.
    c.list.Add(shared);
    c.changes = 0;
    shared->Touch();
    EXPECT_EQ(c.changes, 2);
    c.list.Remove(shared);
    c.changes = 0;
    shared->Touch();
    EXPECT_EQ(c.changes, 1);

    // The last copy goes and takes the last subscription with it.
    c.list.RemoveAt(0);
    c.changes = 0;
    shared->Touch();
    EXPECT_EQ(c.changes, 0);
}

TEST(ObservableListTest, ReplacingAnItemMovesTheSubscriptionToTheNewItem) {
    Model oldItem, newItem;
    Counted<Model*> c;
    c.list.Add(&oldItem);
    c.list.Set(0, &newItem);
    c.changes = 0;
    // The old item is touched first, so that a leftover subscription shows up here and is not
    // mixed with the raise of the new item.
    oldItem.Touch();
    EXPECT_EQ(c.changes, 0);
    newItem.Touch();
    EXPECT_EQ(c.changes, 1);
}

TEST(ObservableListTest, CopyObservesTheSameItemsWithoutRaising) {
    // The items are declared before both lists, so they are still alive when the lists are
    // destroyed.
    Model a, b;
    Counted<Model*> original;
    original.list.Add(&a);
    original.list.Add(&b);
    original.changes = 0;

    ObservableList<Model*> copy(original.list);
    int copyChanges = 0;
    copy.Changed.Add([&] { ++copyChanges; });
    EXPECT_EQ(original.changes, 0);
    EXPECT_EQ(std::vector<Model*>(copy.begin(), copy.end()), (std::vector<Model*>{&a, &b}));

    // Each list listens to b by itself, so one touch gives one raise in each. The original would
    // count 2 if its handler had been copied along.
    b.Touch();
    EXPECT_EQ(original.changes, 1);
    EXPECT_EQ(copyChanges, 1);
}

TEST(ObservableListTest, ItemsOutlivingTheListAreNoLongerObserved) {
    Model survivor;
    {
        ObservableList<Model*> list;
        list.Add(&survivor);
        list.Add(nullptr); // null items are held, never observed
    }
    EXPECT_FALSE(survivor.PropertyChanged.HasSubscribers());
    survivor.Touch(); // must not reach the destroyed list
}

TEST(ObservableListTest, IndexErrorsThrowAndCopyToNeedsRoom) {
    ObservableList<int> list;
    list.Add(1);
    list.Add(2);
    // With two items the valid indexes are 0 and 1, so 2 is the first one past the end.
    EXPECT_THROW(list[2], std::out_of_range);
    EXPECT_THROW(list.RemoveAt(-1), std::out_of_range);
    EXPECT_THROW(list.Set(5, 0), std::out_of_range);

    std::array<int, 4> array{};
    // The items land in slots 1 and 2, and the slots around them keep their zeros. Starting at 3
    // leaves one slot for two items, so the later call throws.
    list.CopyTo(array, 1);
    EXPECT_EQ(array, (std::array<int, 4>{0, 1, 2, 0}));
    EXPECT_THROW(list.CopyTo(array, 3), std::out_of_range);
}
