/*
 * Checks the tree node and the object pool. Nodes get their element and root link through Set and
 * their children through AddChild, and both lookup by position and traversal run from the newest
 * child to the oldest. The pool tests follow objects through lending, return and reuse.
 */
#include <string>

#include <gtest/gtest.h>

#include "runtime/trees/TovPool.h"
#include "runtime/trees/TovPoolManager.h"
#include "runtime/trees/TovTree.h"

using TovGenerics::TovPool;
using TovGenerics::TovTree;

namespace {

using Node = TovTree<char>;

/// r with children a (older) and b (newer); a has the child c.
struct SmallTree {
    Node r, a, b, c;
    SmallTree() {
        // Set leaves a node without children, so each node is set before any child is added to it.
        r.Set('r', nullptr);
        a.Set('a', &r);
        b.Set('b', &r);
        c.Set('c', &a);
        r.AddChild(&a);
        r.AddChild(&b);
        a.AddChild(&c);
    }
};

TEST(TovTreeTest, GetChildCountsFromOneAndTheNewestChildComesFirst) {
    SmallTree t;
    EXPECT_EQ(t.r.GetChild(0), nullptr);
    EXPECT_EQ(t.r.GetChild(-1), nullptr);
    EXPECT_EQ(t.r.GetChild(1), &t.b);
    EXPECT_EQ(t.r.GetChild(2), &t.a);
    EXPECT_EQ(t.r.GetChild(3), nullptr);
    EXPECT_EQ(t.c.GetChild(1), nullptr);
}

TEST(TovTreeTest, TraversalAndSearchArePreOrderNewestChildFirst) {
    SmallTree t;
    std::string elements;
    // From r the newer child b comes first, then a with its own child c, giving "rbac".
    Node::Traverse(&t.r, [&](char e) { elements += e; });
    EXPECT_EQ(elements, "rbac");

    std::string nodes;
    Node::TraverseNode(&t.a, [&](Node* n) { nodes += n->Element(); });
    EXPECT_EQ(nodes, "ac");

    EXPECT_EQ(t.r.GetNode([](char e) { return e == 'c'; }), &t.c);
    // The nodes b, a and c all match; the first in pre-order wins.
    EXPECT_EQ(t.r.GetNode([](char e) { return e != 'r'; }), &t.b);
    EXPECT_EQ(t.r.GetNode([](char) { return false; }), nullptr);
    Node::Traverse(nullptr, [](char) { FAIL(); });
}

TEST(TovTreeTest, SetReinitialisesAReusedNode) {
    SmallTree t;
    EXPECT_EQ(t.r.Set('x', &t.c), &t.r);
    EXPECT_EQ(t.r.Element(), 'x');
    EXPECT_EQ(t.r.Root(), &t.c);
    EXPECT_EQ(t.r.GetChild(1), nullptr);
}

TEST(TovPoolTest, ReusesReturnedObjectsOldestIdleFirstAndIgnoresAnObjectThatIsNotLentOut) {
    TovPool<std::string> pool(2);
    std::string* a = pool.GetObject();
    std::string* b = pool.GetObject();
    EXPECT_NE(a, b);
    *a = "kept";
    pool.ReturnObjectToPool(a);
    pool.GetGarbageCollector()(b);
    // If this second return were queued, the third GetObject below would hand out a again while it
    // is still lent. The outsider would turn up in the same way if it were accepted.
    pool.ReturnObjectToPool(a); // second return: ignored
    std::string outsider;
    pool.ReturnObjectToPool(&outsider);

    // a was returned before b, so it is lent again first.
    EXPECT_EQ(pool.GetObject(), a);
    EXPECT_EQ(*a, "kept"); // not reset
    EXPECT_EQ(pool.GetObject(), b);
    std::string* fresh = pool.GetObject();
    EXPECT_NE(fresh, a);
    EXPECT_NE(fresh, b);
    EXPECT_NE(fresh, &outsider);
    EXPECT_EQ(pool.GetType(), typeid(std::string));
}

TEST(TovPoolManagerTest, IsOneInstanceForTheProcess) {
    EXPECT_EQ(&TovGenerics::TovPoolManager::Instance(), &TovGenerics::TovPoolManager::Instance());
}

} // namespace
