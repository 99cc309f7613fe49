/*
 * Checks how a magnet links elements into a forest although they may arrive before the elements
 * they depend on. On each add, one predicate finds an existing element that waits for the new one
 * and can become its child, and the other finds the parent the new one waits for. The fixture
 * renders the forest as text and records what Clear hands back, so the tests can compare shape,
 * visiting order and hand-back order.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/trees/Magnet.h"

using TovGenerics::Magnet;
using TovGenerics::TovTree;

namespace {

/// An element that may wait for another one, by name.
struct Item {
    std::string name;
    std::string waitsFor;
};

class MagnetTest : public ::testing::Test {
protected:
    /// Adds an item with the two relations the transform restorer uses.
    void Add(const std::string& name, const std::string& waitsFor = "") {
        Item item{name, waitsFor};
        // An empty waitsFor means no dependency, so both predicates rule it out before comparing
        // names. They capture the parameters by reference and may be called only until this
        // function returns.
        magnet.Add(
            item,
            [&](const Item& existing) { return !existing.waitsFor.empty() && existing.waitsFor == name; },
            [&](const Item& existing) { return !waitsFor.empty() && existing.name == waitsFor; });
    }

    std::string Visited() {
        std::string order;
        magnet.Traverse([&](const Item& item) { order += item.name; });
        return order;
    }

    /// The forest as text: each top-level tree as "name(children newest first)".
    static std::string Shape(TovTree<Item>* node) {
        std::string text = node->Element().name;
        if (!node->GetChild(1)) return text;
        text += "(";
        // Child positions start at 1 and a null child ends the list.
        for (int i = 1; TovTree<Item>* child = node->GetChild(i); ++i)
            text += (i > 1 ? " " : "") + Shape(child);
        return text + ")";
    }
    std::string Forest() {
        std::string text;
        for (TovTree<Item>* tree : magnet.forest())
            text += (text.empty() ? "" : ", ") + Shape(tree);
        return text;
    }

    std::vector<std::string> collected;
    // Declared after collected because its callback writes there; members are destroyed in reverse
    // order, so the vector outlives the magnet.
    Magnet<Item> magnet{[this](Item item) { collected.push_back(item.name); }};
};

TEST_F(MagnetTest, AThenBWaitingForAThenCWaitingForBGivesTwoTreesBecauseBIsNotTopLevel) {
    Add("A");
    Add("B", "A");
    // B already sits under A, and a parent is matched only at top level, so C starts a tree of its
    // own.
    Add("C", "B");
    EXPECT_EQ(Forest(), "A(B), C");
    EXPECT_EQ(Visited(), "ABC");
    EXPECT_EQ(magnet.forest()[0]->GetChild(1)->Root(), magnet.forest()[0]);
}

TEST_F(MagnetTest, AnElementAddedBeforeTheOneItWaitsForBecomesItsChildInItsForestSlot) {
    Add("X");
    Add("C", "B");
    Add("Y");
    // B takes over the slot of C and carries it as a child, instead of being appended after Y.
    Add("B");
    EXPECT_EQ(Forest(), "X, B(C), Y");
    EXPECT_EQ(Visited(), "XBCY");
    EXPECT_EQ(magnet.forest()[1]->GetChild(1)->Root(), magnet.forest()[1]);
}

TEST_F(MagnetTest, NewestChildIsVisitedFirst) {
    Add("A");
    Add("B", "A");
    Add("D", "A");
    EXPECT_EQ(Forest(), "A(D B)");
    EXPECT_EQ(Visited(), "ADB");
}

TEST_F(MagnetTest, WhenTheNewElementBothWaitsAndIsWaitedForItSitsBetweenAndNothingIsLost) {
    for (bool waiterFirst : {true, false}) {
        SCOPED_TRACE(waiterFirst ? "waiter added before the parent" : "parent added before the waiter");
        if (waiterFirst) {
            Add("C", "E");
            Add("P");
        } else {
            Add("P");
            Add("C", "E");
        }
        // D hangs under C before C is moved, which shows that moving C takes its subtree along.
        Add("D", "C");
        Add("E", "P");
        EXPECT_EQ(Forest(), "P(E(C(D)))");
        EXPECT_EQ(Visited(), "PECD");
        magnet.Clear();
    }
}

// Both predicates match P when E arrives. Linking both ways would make a cycle cut off from the
// forest, so only E under P is expected.
TEST_F(MagnetTest, TwoElementsWaitingForEachOtherAreBothKept) {
    Add("P", "E");
    Add("E", "P");
    EXPECT_EQ(Forest(), "P(E)");
}

TEST_F(MagnetTest, ANodeWaitingDeeperDownKeepsItsPlaceAndTheNewElementGoesBeforeItsTree) {
    Add("A");
    Add("B", "A");
    // The first predicate matches B, which is below the top level. B is not moved; Z goes in front
    // of the tree that contains it.
    magnet.Add(
        Item{"Z", ""}, [](const Item& existing) { return existing.name == "B"; },
        [](const Item&) { return false; });
    EXPECT_EQ(Forest(), "Z, A(B)");
    EXPECT_EQ(Visited(), "ZAB");
}

TEST_F(MagnetTest, ClearHandsBackEveryElementInTraversalOrderAndTheMagnetIsReusable) {
    Add("A");
    Add("B", "A");
    Add("C", "B");
    // Z never arrives, so Q stays a top-level tree and must still be handed back.
    Add("Q", "Z");
    magnet.Clear();
    EXPECT_EQ(collected, (std::vector<std::string>{"A", "B", "C", "Q"}));
    EXPECT_TRUE(magnet.forest().empty());
    EXPECT_EQ(Visited(), "");

    Add("B", "A");
    Add("A");
    EXPECT_EQ(Forest(), "A(B)");
}

} // namespace
