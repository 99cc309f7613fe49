/*
 * Builds small transform hierarchies and checks world placement, re-parenting, rotation
 * conversions and path lookup. Expected values come from hand-worked numbers, from matrices, or
 * from the two Full functions, which redo the chain arithmetic from local values alone. Near
 * allows for rounding where two methods of calculation differ, while SameBits demands the
 * identical result where a shortcut must not show. Because world values are remembered between
 * reads, several tests read, change an ancestor and read again.
 */
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Scene.h"
#include "platform/math/Quaternion.h"
#include "support/EngineTest.h"

using namespace Engine;

namespace {

// The tolerance is absolute and applies to each component on its own; a NaN on either side makes
// the result false.
bool Near(glm::vec3 a, glm::vec3 b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

// Tells 0 from -0, which == would call equal. Two NaNs match whatever their sign or payload, since
// those bits carry no meaning here.
bool SameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b) ||
           (std::isnan(a) && std::isnan(b));
}
bool SameBits(glm::vec3 a, glm::vec3 b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
}
bool SameBits(const glm::quat& a, const glm::quat& b) {
    return SameBits(a.w, b.w) && SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
}

/// The level-by-level arithmetic of the transform chain, every multiplication done.
glm::vec3 FullTransformPoint(const Engine::Transform* t, glm::vec3 p) {
    // Each level scales, then turns, then moves, from the leaf up to the root. With position (1,
    // 0, 0), a yaw of 90° and scale 2, the point (0, 0, 1) becomes (0, 0, 2), then (2, 0, 0), then
    // (3, 0, 0).
    for (; t; t = t->parent())
        p = t->localPosition() + t->localRotation() * (t->localScale() * p);
    return p;
}
// The recursion reaches the root first, so the outermost level is undone first. Within a level the
// order is the reverse of the forward one: move, turn, scale. The conjugate undoes the turn only
// for a unit quaternion.
glm::vec3 FullInverseTransformPoint(const Engine::Transform* t, glm::vec3 world) {
    const glm::vec3 above = t->parent() ? FullInverseTransformPoint(t->parent(), world) : world;
    const glm::vec3 p = glm::conjugate(t->localRotation()) * (above - t->localPosition());
    const glm::vec3 s = t->localScale();
    // An axis with zero scale has no inverse; it gives 0 instead of an infinity or NaN.
    return {s.x != 0 ? p.x / s.x : 0, s.y != 0 ? p.y / s.y : 0, s.z != 0 ? p.z / s.z : 0};
}

class TransformTest : public TestSupport::EngineTest {};

TEST_F(TransformTest, WorldPlacementFollowsTheParentChain) {
    auto* parent = GameObject::Create("p")->transform();
    auto* child = GameObject::Create("c")->transform();
    parent->SetLocalPosition({1, 0, 0});
    parent->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    parent->SetLocalScale({2, 2, 2});
    child->SetParent(parent, false);
    child->SetLocalPosition({0, 0, 1});
    EXPECT_TRUE(Near(child->position(), {3, 0, 0})); // forward of a 90° yaw is +x
    EXPECT_TRUE(Near(child->forward(), {1, 0, 0}));
    // Undoing the parent takes (1, 5, 0) to (0, 5, 0); the yaw leaves the y axis alone, and the
    // scale of 2 halves it to 2.5.
    child->SetPosition({1, 5, 0});
    EXPECT_TRUE(Near(child->localPosition(), {0, 2.5f, 0}));
}

// Both objects start at (1, 2, 3). Keeping the world placement gives a local z of -7 under the
// parent at z = 10; keeping the local values moves b to world z = 13. The root count falls from 3
// to 1 as both leave the top level, and rises to 2 when a returns.
TEST_F(TransformTest, ReparentingKeepsTheWorldPlacementOnlyWhenAsked) {
    auto* parent = GameObject::Create("p")->transform();
    parent->SetPosition({0, 0, 10});
    auto* a = GameObject::Create("a")->transform();
    auto* b = GameObject::Create("b")->transform();
    a->SetPosition({1, 2, 3});
    b->SetPosition({1, 2, 3});
    a->SetParent(parent, true);
    b->SetParent(parent, false);
    EXPECT_TRUE(Near(a->position(), {1, 2, 3}));
    EXPECT_TRUE(Near(b->position(), {1, 2, 13}));
    EXPECT_EQ(loop().activeScene()->rootCount(), 1);
    a->SetParent(nullptr);
    EXPECT_EQ(loop().activeScene()->rootCount(), 2);
    EXPECT_EQ(parent->Find("b"), b);
}

// The angles are compared as numbers, so 350 must come back as 350 and not as the equal turn of
// -10.
TEST_F(TransformTest, EulerAnglesRoundTripInTheEngineOrder) {
    for (glm::vec3 e : {glm::vec3(20, 0, 0), glm::vec3(10, 200, 30), glm::vec3(350, 45, 5)}) {
        EXPECT_TRUE(Near(Quaternion::EulerAngles(Quaternion::Euler(e)), e))
            << e.x << " " << e.y << " " << e.z;
    }
    // A positive pitch looks down; z is applied first, then x, then y.
    EXPECT_TRUE(Near(Quaternion::Euler(90, 0, 0) * glm::vec3(0, 0, 1), {0, -1, 0}));
    // The rightmost factor acts first, so this product spells out z, then x, then y.
    glm::quat zxy = Quaternion::Euler(0, 90, 0) * Quaternion::Euler(90, 0, 0) * Quaternion::Euler(0, 0, 90);
    EXPECT_LT(Quaternion::Angle(Quaternion::Euler(90, 90, 90), zxy), 1e-3f);
}

// At a pitch of 90 or -90 degrees, yaw and roll turn about the same axis and many angle triples
// describe one rotation. Rotations are therefore compared here, not the angles themselves.
TEST_F(TransformTest, EulerAnglesRebuildTheRotationCloseToThePolesAndRepeatedEditsDoNotDrift) {
    auto* t = GameObject::Create("t")->transform();
    for (float x : {89.0f, 89.3f, 89.5f, 89.9f, 89.99f, 90.0f, -89.5f, -89.95f}) {
        SCOPED_TRACE(x);
        glm::quat q = Quaternion::Euler(x, 30, 40);
        EXPECT_LT(Quaternion::Angle(q, Quaternion::Euler(Quaternion::EulerAngles(q))), 1e-3f);
        // Turning by one degree of yaw at a time through the Euler angles.
        t->SetLocalRotation(q);
        for (int i = 0; i < 50; ++i)
            t->SetLocalEulerAngles(t->localEulerAngles() + glm::vec3(0, 1, 0));
        // Yaw is applied last, so fifty single degrees of it equal one turn of 50 degrees placed
        // in front of q. The tolerance is ten times wider than above because fifty conversions add
        // up their rounding.
        EXPECT_LT(Quaternion::Angle(t->localRotation(), Quaternion::Euler(0, 50, 0) * q), 1e-2f);
    }
}

TEST_F(TransformTest, PointsFollowTheMatricesUnderANonUniformlyScaledParent) {
    auto* parent = GameObject::Create("p")->transform();
    auto* child = GameObject::Create("c")->transform();
    auto* leaf = GameObject::Create("l")->transform();
    child->SetParent(parent, false);
    leaf->SetParent(child, false);
    parent->SetLocalPosition({1, 0, 0});
    parent->SetLocalScale({2, 1, 1});
    child->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    leaf->SetLocalPosition({0, 0, 1});
    EXPECT_TRUE(Near(leaf->position(), {3, 0, 0})); // forward of the yaw is +x, doubled by the parent
    // A turn that is not a multiple of 90 degrees below a parent stretched along x gives shear,
    // which one position, rotation and scale cannot express. The points must therefore agree with
    // the full matrix, in both directions.
    child->SetLocalRotation(Quaternion::Euler(10, 70, 30));
    const glm::mat4 m = leaf->localToWorldMatrix();
    for (glm::vec3 p : {glm::vec3(0), glm::vec3(1, 0, 0), glm::vec3(0.5f, -2, 3)}) {
        glm::vec3 world(m * glm::vec4(p, 1));
        EXPECT_TRUE(Near(leaf->TransformPoint(p), world));
        EXPECT_TRUE(Near(leaf->InverseTransformPoint(world), p));
    }
    // The setter has to undo the sheared chain to find the local position. The fourth matrix
    // column is the world position, so both ways of reading it must agree.
    leaf->SetPosition({4, 5, 6});
    EXPECT_TRUE(Near(leaf->position(), {4, 5, 6}));
    EXPECT_TRUE(Near(glm::vec3(leaf->localToWorldMatrix()[3]), {4, 5, 6}));
}

TEST_F(TransformTest, ParentsThatNeitherTurnNorScaleGiveTheBitsOfTheFullArithmetic) {
    // The multiplications by an identity are skipped: the results must still be those of doing them,
    // zero signs, infinities and NaNs included.
    auto* top = GameObject::Create("top")->transform();
    auto* turned = GameObject::Create("turned")->transform();
    auto* zeroSigned = GameObject::Create("zeroSigned")->transform();
    auto* mid = GameObject::Create("mid")->transform();
    auto* leaf = GameObject::Create("leaf")->transform();
    // From the top down: one level that only moves, one that may turn, one with an identity
    // rotation of odd zero signs, one that may scale, and the leaf. Each shortcut thus meets
    // levels that do and do not need the multiplication.
    turned->SetParent(top, false);
    zeroSigned->SetParent(turned, false);
    mid->SetParent(zeroSigned, false);
    leaf->SetParent(mid, false);
    top->SetLocalPosition({0, 0, 102.55f});
    // Equal to the identity under ==, but with negative zeros that can change the sign of a zero
    // in a product.
    zeroSigned->SetLocalRotation(glm::quat(1, -0.0f, 0, -0.0f));
    zeroSigned->SetLocalPosition({-0.0f, 1.5f, -2});
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The points include values too small for a normal float, and 3e38, which overflows to
    // infinity when the inverse divides it by the z scale of 0.5.
    const std::vector<glm::vec3> points = {
        {0.3f, -1.25f, 7},    {0, 0, 0},       {-0.0f, 0, -0.0f}, {1e-40f, -1e-40f, 3e38f},
        {-0.0f, -1.5f, 2.0f}, {inf, 1, -0.0f}, {nan, -inf, 0.5f}, {0, -102.55f, -0.0f},
    };
    const std::vector<std::pair<std::string, glm::quat>> turns = {
        {"no turn", glm::quat(1, 0, 0, 0)},
        {"a turn", Quaternion::Euler(10, 70, 30)},
    };
    const std::vector<std::pair<std::string, glm::vec3>> scales = {
        {"no scale", glm::vec3(1)},
        {"a scale", glm::vec3(2, 1, 0.5f)},
    };
    for (const auto& [turnName, turn] : turns)
        for (const auto& [scaleName, scale] : scales) {
            SCOPED_TRACE(turnName + ", " + scaleName);
            turned->SetLocalRotation(turn);
            mid->SetLocalScale(scale);
            for (const glm::vec3 p : points) {
                SCOPED_TRACE(testing::Message() << p.x << " " << p.y << " " << p.z);
                EXPECT_TRUE(SameBits(leaf->TransformPoint(p), FullTransformPoint(leaf, p)));
                EXPECT_TRUE(SameBits(leaf->InverseTransformPoint(p), FullInverseTransformPoint(leaf, p)));
                // The leaf keeps this position, so the next point is checked through a leaf
                // displaced by the previous one.
                leaf->SetLocalPosition(p);
                EXPECT_TRUE(SameBits(leaf->position(), FullTransformPoint(mid, p)));
            }
            // After an ordinary turn come an identity with a negative zero, a half turn about x,
            // and an infinite w, which normalising turns into NaN.
            for (const glm::quat q : {Quaternion::Euler(5, -40, 12), glm::quat(1, 0, -0.0f, 0),
                                      glm::quat(0.0f, 1, -0.0f, 0), glm::quat(inf, 0, 0, 0)}) {
                const glm::quat parentRotation = mid->rotation();
                leaf->SetPositionAndRotation({1, 2, 3}, q);
                EXPECT_TRUE(
                    SameBits(leaf->localRotation(), glm::normalize(glm::inverse(parentRotation) * q)));
                // The world rotation is rebuilt from the stored local one, so it is compared with
                // that product and not with q, from which rounding may part it.
                EXPECT_TRUE(SameBits(leaf->rotation(), parentRotation * leaf->localRotation()));
                EXPECT_TRUE(SameBits(leaf->localPosition(), FullInverseTransformPoint(mid, {1, 2, 3})));
            }
        }
}

// Turns repeat every 7 levels and scales every 3, so level 6 does both and level 7 neither. Moves,
// turns and scales do not commute in general, so a level undone out of turn would change the
// result.
TEST_F(TransformTest, AChainDeeperThanItsBufferIsUndoneInOrder) {
    std::vector<Transform*> chain;
    for (int i = 0; i < 40; ++i) {
        auto* t = GameObject::Create("t" + std::to_string(i))->transform();
        if (!chain.empty()) t->SetParent(chain.back(), false);
        t->SetLocalPosition({0.25f * static_cast<float>(i), 1, -0.5f});
        t->SetLocalRotation(Quaternion::Euler(0, static_cast<float>(i % 7) * 10.0f, 0));
        t->SetLocalScale(glm::vec3(i % 3 == 0 ? 1.1f : 1.0f));
        chain.push_back(t);
    }
    const glm::vec3 world(3, -4, 5);
    EXPECT_TRUE(
        SameBits(chain.back()->InverseTransformPoint(world), FullInverseTransformPoint(chain.back(), world)));
}

TEST_F(TransformTest, WorldPlacementReadBeforeAChangeIsWorkedOutAnewAfterIt) {
    // The world placement is remembered between reads, and the change count tells readers that it
    // held: every change up the chain must be seen.
    const std::vector<std::pair<std::string, void (*)(Transform*, Transform*, Transform*)>> changes = {
        {"grandparent moved",
         [](Transform* top, Transform*, Transform*) {
             top->SetPosition({4, -1, 2});
         }},
        {"parent turned",
         [](Transform*, Transform* mid, Transform*) { mid->SetLocalRotation(Quaternion::Euler(30, 0, 60)); }},
        {"grandparent scaled",
         [](Transform* top, Transform*, Transform*) {
             top->SetLocalScale({1, 3, 0.5f});
         }},
        {"parent placed",
         [](Transform*, Transform* mid, Transform*) {
             mid->SetPositionAndRotation({0, 7, 0}, Quaternion::Euler(0, 45, 0));
         }},
        {"leaf re-parented",
         [](Transform* top, Transform*, Transform* leaf) { leaf->SetParent(top, false); }},
        {"leaf re-parented in place",
         [](Transform* top, Transform*, Transform* leaf) { leaf->SetParent(top); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        auto* top = GameObject::Create("top")->transform();
        auto* mid = GameObject::Create("mid")->transform();
        auto* leaf = GameObject::Create("leaf")->transform();
        mid->SetParent(top, false);
        leaf->SetParent(mid, false);
        top->SetLocalPosition({1, 2, 3});
        top->SetLocalRotation(Quaternion::Euler(0, 90, 0));
        mid->SetLocalPosition({0, 1, 0});
        mid->SetLocalScale({2, 1, 1});
        leaf->SetLocalPosition({0, 0, 1});
        leaf->SetLocalRotation(Quaternion::Euler(10, 20, 0));
        const std::uint64_t changesBefore = leaf->changeCount();
        // Reading all four values first gives the transform something to remember that the change
        // must then make stale. This position is (2, 3, 3): the leaf's (0, 0, 1) becomes (0, 1, 1)
        // under mid, then the yaw of top gives (1, 1, 0) and its position is added.
        const glm::vec3 before = leaf->position();
        (void)leaf->rotation(), (void)leaf->lossyScale(), (void)leaf->localToWorldMatrix();
        EXPECT_EQ(leaf->changeCount(), changesBefore); // reads are no changes
        change(top, mid, leaf);
        // The leaf's own count must grow even when only an ancestor was altered.
        EXPECT_GT(leaf->changeCount(), changesBefore);
        // Worked out from the local values alone, as nothing remembered could be.
        glm::mat4 expected(1.0f);
        glm::quat rotation(1, 0, 0, 0);
        glm::vec3 scale(1.0f);
        std::vector<Transform*> chain;
        // Inserting at the front puts the root first, the order in which the matrices must be
        // multiplied.
        for (Transform* t = leaf; t; t = t->parent())
            chain.insert(chain.begin(), t);
        for (Transform* t : chain) {
            expected = expected * glm::translate(glm::mat4(1.0f), t->localPosition()) *
                       glm::mat4_cast(t->localRotation()) * glm::scale(glm::mat4(1.0f), t->localScale());
            rotation = rotation * t->localRotation();
            // A plain product per axis that ignores the turns in between, so it can differ from
            // the lengths of the matrix columns.
            scale = scale * t->localScale();
        }
        // SetParent with one argument keeps the world position, so this case alone may read the
        // same as before.
        if (what != "leaf re-parented in place") {
            EXPECT_FALSE(Near(leaf->position(), before));
        }
        EXPECT_TRUE(Near(leaf->position(), glm::vec3(expected[3])));
        EXPECT_LT(Quaternion::Angle(leaf->rotation(), rotation), 1e-3f);
        EXPECT_TRUE(Near(leaf->lossyScale(), scale));
        for (int column = 0; column < 4; ++column)
            EXPECT_TRUE(Near(glm::vec3(leaf->localToWorldMatrix()[column]), glm::vec3(expected[column])));
        Object::DestroyImmediate(top->gameObject());
    }
}

// With only a direction given, looking along +x is a pure yaw: z goes to x and y stays upright.
TEST_F(TransformTest, LookRotationPointsForwardWithUpKept) {
    glm::quat q = Quaternion::LookRotation({1, 0, 0});
    EXPECT_TRUE(Near(q * glm::vec3(0, 0, 1), {1, 0, 0}));
    EXPECT_TRUE(Near(q * glm::vec3(0, 1, 0), {0, 1, 0}));
}

TEST_F(TransformTest, APathIsFoundAndAParentInsideTheSubtreeIsRefused) {
    auto* root = GameObject::Create("root")->transform();
    auto* mid = GameObject::Create("Obstacles")->transform();
    auto* leaf = GameObject::Create("Glass1")->transform();
    mid->SetParent(root);
    leaf->SetParent(mid);
    EXPECT_EQ(root->Find("Obstacles/Glass1"), leaf);
    EXPECT_EQ(root->Find("Obstacles/Missing"), nullptr);
    // Accepting this would close a loop, and a walk up through parent() would never end. The call
    // leaves root without a parent and logs one error.
    root->SetParent(leaf);
    EXPECT_EQ(root->parent(), nullptr);
    EXPECT_EQ(console.On(LogChannel::Error).size(), 1u);
}

} // namespace
