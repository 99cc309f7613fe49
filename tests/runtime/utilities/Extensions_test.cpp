/*
 * Checks helpers that let callers treat null pointers, unset callbacks and destroyed engine
 * objects alike, and that reach a scene object or a sibling component from either kind of pointer.
 * The fixture tests create objects in a running engine and step a frame wherever a destruction has
 * to take effect. The mask test at the end is plain arithmetic and needs no engine.
 */
#include <climits>
#include <functional>

#include <gtest/gtest.h>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "runtime/utilities/Extensions.h"
#include "support/EngineTest.h"

using namespace TovGenerics::Utilities::Extensions;
using Engine::GameObject;
using Engine::Object;
using Engine::Ref;

namespace {

// Two unrelated component types, so that a lookup by type can be told apart from one that returns
// just the first component.
class Body : public Engine::Behaviour {};
class Label : public Engine::Component {};

class ExtensionsTest : public TestSupport::EngineTest {};

} // namespace

TEST_F(ExtensionsTest, IsNullCountsDestroyedObjectsAndEmptyCallbacks) {
    auto* go = GameObject::Create("a");
    Ref<GameObject> ref(go);
    EXPECT_TRUE(IsNull(static_cast<GameObject*>(nullptr)));
    EXPECT_FALSE(IsNull(go));
    EXPECT_TRUE(IsNull(Ref<Body>()));
    EXPECT_FALSE(IsNull(ref));
    Object::Destroy(go);
    // Destroy only marks the object; the reference turns null once the frame has ended.
    StepFrames(1);
    EXPECT_TRUE(IsNull(ref));

    EXPECT_TRUE(IsNull(std::function<void()>()));
    EXPECT_FALSE(IsNull(std::function<void()>([] {})));
}

TEST_F(ExtensionsTest, SafeInvokeCallsOnlyWhatIsThere) {
    std::function<void(int, int)> empty;
    // Calling an empty std::function directly would throw std::bad_function_call, so getting past
    // this line is the check.
    SafeInvoke(empty, 1, 2);

    int sum = 0;
    std::function<void(int, int)> add = [&](int a, int b) { sum += a + b; };
    SafeInvoke(add, 1, 2);
    std::function<void()> none = [&] { sum += 10; };
    SafeInvoke(none);
    EXPECT_EQ(sum, 13);

    Engine::Event<int> changed;
    // Nobody has subscribed yet, so this 5 is lost. Only the second raise counts, taking the sum
    // from 13 to 18.
    SafeInvoke(changed, 5);
    changed.Add([&](int v) { sum += v; });
    SafeInvoke(changed, 5);
    EXPECT_EQ(sum, 18);
}

TEST_F(ExtensionsTest, CacheComponentKeepsTheCachedOneUntilItIsDestroyed) {
    auto* player = GameObject::Create("player");
    auto* elsewhere = GameObject::Create("elsewhere")->AddComponent<Body>();
    Ref<Body> cache;
    EXPECT_EQ(CacheComponent<Body>(player, cache), nullptr);

    // The cached component sits on a different object from the one searched, which shows that a
    // live cache wins over a lookup.
    cache = elsewhere;
    EXPECT_EQ(CacheComponent<Body>(player, cache), elsewhere);

    auto* own = player->AddComponent<Body>();
    Object::Destroy(elsewhere);
    StepFrames(1);
    EXPECT_EQ(CacheComponent<Body>(player, cache), own);
    EXPECT_EQ(cache.get(), own);
    // A live cache makes the object unnecessary, so null is accepted for it.
    EXPECT_EQ(CacheComponent<Body>(nullptr, cache), own);
}

TEST_F(ExtensionsTest, AsGameObjectAndAsComponentGoThroughTheSceneObject) {
    auto* go = GameObject::Create("a");
    auto* body = go->AddComponent<Body>();
    auto* label = go->AddComponent<Label>();
    EXPECT_EQ(AsGameObject(go), go);
    EXPECT_EQ(AsGameObject(body), go);
    EXPECT_EQ(AsGameObject(nullptr), nullptr);

    // Starts from one component and finds its sibling through the object that both belong to.
    EXPECT_EQ(AsComponent<Label>(body), label);
    EXPECT_EQ(AsComponent<Body>(go), body);
    EXPECT_EQ(AsComponent<Label>(GameObject::Create("bare")), nullptr);
    EXPECT_EQ(AsComponent<Label>(nullptr), nullptr);
}

TEST_F(ExtensionsTest, GODemolishDestroysTheSceneObjectAtTheEndOfTheFrame) {
    auto* go = GameObject::Create("a");
    auto* body = go->AddComponent<Body>();
    Ref<GameObject> fromComponent(go);
    Ref<GameObject> direct(GameObject::Create("b"));
    GODemolish(body);
    GODemolish(direct.get());
    // The cast gives the null a pointer type; the call must simply do nothing.
    GODemolish(static_cast<Engine::Component*>(nullptr));
    EXPECT_TRUE(fromComponent && direct);
    StepFrames(1);
    EXPECT_FALSE(fromComponent);
    EXPECT_FALSE(direct);
}

TEST(IncludesTest, TestsTheLayersBitOfTheMask) {
    struct Case {
        int mask, layer;
        bool included;
    };
    // INT_MIN has only bit 31 set and INT_MAX has that one clear. 5 is binary 101, so layers 0 and
    // 2 are in and 1 is out. Layers 32 and -1 must give false even with all bits set; shifting an
    // int by such an amount would be undefined.
    const Case cases[] = {
        {INT_MIN, 31, true}, {INT_MAX, 31, false}, {5, 0, true},    {5, 1, false},
        {5, 2, true},        {-1, 32, false},      {-1, -1, false}, {0, 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Includes(c.mask, c.layer), c.included) << c.mask << " " << c.layer;
}
