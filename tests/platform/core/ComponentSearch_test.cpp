/*
 * Tests how components and objects are found: by type, including base classes and interfaces, and
 * by name or tag across the hierarchy. The first test repeats its searches on three objects with
 * different components, so an answer that depended on earlier searches would show. The second
 * switches parts of a small tree off and on and checks which match comes first.
 */
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "support/EngineTest.h"

using namespace Engine;

namespace {

// Not derived from Behaviour, so a search for it has to cast across from the component to this
// base.
struct Speaks {
    virtual ~Speaks() = default;
    virtual int Word() const = 0;
};

class Walker : public Behaviour {};

// Speaks second, so the interface sits at an offset inside the component.
class Talker : public Behaviour, public Speaks {
public:
    int Word() const override { return 7; }
};

class ComponentSearchTest : public TestSupport::EngineTest {};

TEST_F(ComponentSearchTest, SearchesByTypeGiveTheSameAnswerEveryTimeWhateverWasAskedBefore) {
    auto* walking = GameObject::Create("walking");
    auto* walker = walking->AddComponent<Walker>();
    auto* both = GameObject::Create("both");
    both->AddComponent<Walker>();
    auto* talker = both->AddComponent<Talker>();
    auto* alone = GameObject::Create("alone");
    auto* otherTalker = alone->AddComponent<Talker>();

    // The second round asks again after both hits and misses have been given, so a remembered
    // answer must equal a fresh one.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(walking->GetComponent<Talker>(), nullptr);
        EXPECT_EQ(walking->GetComponent<Speaks>(), nullptr);
        EXPECT_EQ(walking->GetComponent<Behaviour>(), walker);
        EXPECT_EQ(both->GetComponent<Talker>(), talker);
        const Speaks* speaks = both->GetComponent<Speaks>();
        // The static_cast moves the pointer to the Speaks part of the Talker; a result that reused
        // the component's own address would differ.
        ASSERT_EQ(speaks, static_cast<const Speaks*>(talker));
        EXPECT_EQ(speaks->Word(), 7);
        EXPECT_EQ(alone->GetComponent<Speaks>(), static_cast<const Speaks*>(otherTalker));
        std::vector<Behaviour*> behaviours;
        both->GetComponents<Behaviour>(behaviours);
        EXPECT_EQ(behaviours.size(), 2u);
    }
}

TEST_F(ComponentSearchTest, FindGivesTheFirstActiveMatchDepthFirstAndSkipsInactiveSubtrees) {
    // a { b { hit1 }, c { d { hit2 } } }, hit3: every hit named "hit" and tagged "T".
    auto make = [](const char* name, GameObject* parent) {
        auto* go = GameObject::Create(name);
        if (parent) go->transform()->SetParent(parent->transform());
        return go;
    };
    auto* a = make("a", nullptr);
    auto* b = make("b", a);
    auto* c = make("c", a);
    GameObject* hits[] = {make("hit", b), make("hit", make("d", c)), make("hit", nullptr)};
    for (GameObject* hit : hits)
        hit->SetTag("T");
    // Each case switches one object off and names the hit then found. With b off the search goes
    // on to the hit under d; with a off both nested hits are out of reach, leaving the one at the
    // top.
    const struct {
        GameObject* deactivated;
        GameObject* expected;
    } cases[] = {{nullptr, hits[0]}, {b, hits[1]}, {c, hits[0]}, {a, hits[2]}, {hits[2], hits[0]}};
    for (const auto& k : cases) {
        if (k.deactivated) k.deactivated->SetActive(false);
        EXPECT_EQ(GameObject::Find("hit"), k.expected);
        EXPECT_EQ(GameObject::FindWithTag("T"), k.expected);
        // Restored, so the next case starts from a fully active tree.
        if (k.deactivated) k.deactivated->SetActive(true);
    }
    for (GameObject* hit : hits)
        hit->SetActive(false);
    EXPECT_EQ(GameObject::Find("hit"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("T"), nullptr);
}

} // namespace
