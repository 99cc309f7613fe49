#include <glm/gtc/epsilon.hpp>

#include "platform/core/Scene.h"
#include "platform/math/Quaternion.h"
#include "support/EngineTest.h"

using namespace Engine;

namespace {

bool Near(glm::vec3 a, glm::vec3 b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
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
    child->SetPosition({1, 5, 0});
    EXPECT_TRUE(Near(child->localPosition(), {0, 2.5f, 0}));
}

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

TEST_F(TransformTest, EulerAnglesRoundTripInTheEngineOrder) {
    for (glm::vec3 e : {glm::vec3(20, 0, 0), glm::vec3(10, 200, 30), glm::vec3(350, 45, 5)}) {
        EXPECT_TRUE(Near(Quaternion::EulerAngles(Quaternion::Euler(e)), e))
            << e.x << " " << e.y << " " << e.z;
    }
    // A positive pitch looks down; z is applied first, then x, then y.
    EXPECT_TRUE(Near(Quaternion::Euler(90, 0, 0) * glm::vec3(0, 0, 1), {0, -1, 0}));
    glm::quat zxy = Quaternion::Euler(0, 90, 0) * Quaternion::Euler(90, 0, 0) * Quaternion::Euler(0, 0, 90);
    EXPECT_LT(Quaternion::Angle(Quaternion::Euler(90, 90, 90), zxy), 1e-3f);
}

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
    child->SetLocalRotation(Quaternion::Euler(10, 70, 30));
    const glm::mat4 m = leaf->localToWorldMatrix();
    for (glm::vec3 p : {glm::vec3(0), glm::vec3(1, 0, 0), glm::vec3(0.5f, -2, 3)}) {
        glm::vec3 world(m * glm::vec4(p, 1));
        EXPECT_TRUE(Near(leaf->TransformPoint(p), world));
        EXPECT_TRUE(Near(leaf->InverseTransformPoint(world), p));
    }
    leaf->SetPosition({4, 5, 6});
    EXPECT_TRUE(Near(leaf->position(), {4, 5, 6}));
    EXPECT_TRUE(Near(glm::vec3(leaf->localToWorldMatrix()[3]), {4, 5, 6}));
}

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
    root->SetParent(leaf);
    EXPECT_EQ(root->parent(), nullptr);
    EXPECT_EQ(console.On(LogChannel::Error).size(), 1u);
}

} // namespace
