/*
 * Tests Event: adding and removing handlers, raising, copying, and the process-wide count of
 * subscriptions. Handlers run in the order they were added and are known either by an object with
 * a member function or by the handle that Add returns. Several tests change the list, or destroy
 * the event, from inside a handler. They pin down that a handler added during a raise waits for a
 * later raise, and that a removed one is not called even if its turn was still to come.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include <gtest/gtest.h>

using Engine::Event;

namespace {

// Other stores the negated value, so the two handlers can be told apart in one list.
struct Listener {
    std::vector<int> seen;
    void On(int v) { seen.push_back(v); }
    void Other(int v) { seen.push_back(-v); }
};

TEST(EventTest, MemberPairsAndCallablesAreAddedAndRemovedByTheirKeys) {
    Event<int> event;
    Listener a, b;
    event.Add(&a, &Listener::On);
    event.Add(&a, &Listener::Other);
    event.Add(&b, &Listener::On);
    std::vector<int> lambdaSeen;
    auto handle = event.Add([&](int v) { lambdaSeen.push_back(v); });
    event.Raise(1);
    EXPECT_TRUE(event.Remove(&a, &Listener::On));
    // Already removed, so nothing matches. Other on the same object stays subscribed, as the key
    // is the object and the member together.
    EXPECT_FALSE(event.Remove(&a, &Listener::On));
    EXPECT_TRUE(event.Remove(handle));
    event.Raise(2);
    EXPECT_EQ(a.seen, (std::vector<int>{1, -1, -2}));
    EXPECT_EQ(b.seen, (std::vector<int>{1, 2}));
    EXPECT_EQ(lambdaSeen, (std::vector<int>{1}));
}

TEST(EventTest, HandlersSubscribingAndUnsubscribingDuringARaiseDoNotDisturbIt) {
    Event<> event;
    std::vector<std::string> calls;
    // The first handler captures this by reference, so it sees the handle assigned once the second
    // handler is added.
    Event<>::Handle second = 0;
    event.Add([&] {
        calls.push_back("first");
        event.Remove(second);
        event.Add([&] { calls.push_back("added"); });
    });
    second = event.Add([&] { calls.push_back("second"); });
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"})); // "second" was removed before its turn
    calls.clear();
    event.Raise();
    // The first handler adds one more during this raise too, but that one waits again, so "added"
    // appears once.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(EventTest, RaisesThatChangeTheListOverAndOverAndNestedEachKeepTheirOwnList) {
    Event<int> event;
    std::vector<std::string> calls;
    Event<int>::Handle self = 0;
    // Each raise takes the handler off and puts it back, so every change is made during a raise.
    std::function<void(int)> handler = [&](int depth) {
        calls.push_back("h" + std::to_string(depth));
        // `self` must follow the newest handle, or the next call would fail to remove the handler
        // and the list would grow.
        event.Remove(self);
        self = event.Add(handler);
        if (depth < 2) event.Raise(depth + 1);
    };
    self = event.Add(handler);
    event.Add([&](int depth) { calls.push_back("tail" + std::to_string(depth)); });
    // A re-added handler is on the lists of the raises started after it, not on its own; from the
    // second round on it comes after the tail.
    const std::vector<std::string> first{"h0", "tail1", "h1", "tail2", "h2", "tail0"};
    const std::vector<std::string> later{"tail0", "h0", "tail1", "h1", "tail2", "h2"};
    for (int round = 0; round < 3; ++round) {
        calls.clear();
        event.Raise(0);
        EXPECT_EQ(calls, round == 0 ? first : later) << round;
    }
    // Nine removals and nine additions over the three rounds leave the count where it began.
    EXPECT_EQ(event.Count(), 2u);
}

TEST(EventTest, ACopyAndItsOriginalChangeApart) {
    Listener a, b;
    Event<int> original;
    original.Add(&a, &Listener::On);
    Event<int> copy = original;
    copy.Add(&b, &Listener::On);
    // The original now has no handlers while the copy has both, so a and b each see 2 and never 1.
    original.Remove(&a, &Listener::On);
    original.Raise(1);
    copy.Raise(2);
    EXPECT_EQ(a.seen, (std::vector<int>{2}));
    EXPECT_EQ(b.seen, (std::vector<int>{2}));
}

TEST(EventTest, ASubscriberAnEarlierHandlerRemovedAndFreedIsNotCalled) {
    struct Goner {
        int calls = 0;
        void OnRaised() { ++calls; }
    };
    Event<> event;
    auto listener = std::make_unique<Goner>();
    event.Add([&] {
        // Removed before it is freed; the raise under way must then skip the entry it has not yet
        // reached.
        event.Remove(listener.get(), &Goner::OnRaised);
        listener.reset();
    });
    event.Add(listener.get(), &Goner::OnRaised);
    event.Raise(); // reaching the freed listener would be a use after free
    EXPECT_EQ(event.Count(), 1u);
}

TEST(EventTest, AHandlerMayDestroyTheEventItWasCalledByEvenInANestedRaise) {
    std::vector<std::string> calls;
    auto event = std::make_unique<Event<int>>();
    // Depth 0 raises again and depth 1 destroys the event, so two raises are under way when it
    // goes. Both must end without calling the second handler.
    event->Add([&](int depth) {
        calls.push_back("first " + std::to_string(depth));
        if (depth == 0)
            event->Raise(1);
        else
            event.reset();
    });
    event->Add([&](int depth) { calls.push_back("second " + std::to_string(depth)); });
    event->Raise(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 0", "first 1"}));
    EXPECT_EQ(event, nullptr);
}

TEST(EventTest, RaisingWithoutSubscribersDoesNothing) {
    Event<int, std::string> event;
    EXPECT_FALSE(event.HasSubscribers());
    event.Raise(1, "x");
}

TEST(EventTest, TheProcessWideSubscriptionCountFollowsAddsRemovesCopiesAndEnds) {
    // Other subscriptions may be alive already, so the checks are relative to this count.
    const std::size_t before = Engine::EventSubscriptions::live;
    Listener a;
    {
        Event<int> event;
        event.Add(&a, &Listener::On);
        const auto handle = event.Add([](int) {});
        EXPECT_EQ(Engine::EventSubscriptions::live, before + 2);
        EXPECT_FALSE(event.Remove(handle + 100));
        EXPECT_TRUE(event.Remove(handle));
        EXPECT_EQ(Engine::EventSubscriptions::live, before + 1);
        Event<int> copy = event;
        Event<int> assigned;
        assigned.Add([](int) {});
        // Assigning drops the handler `assigned` had and takes over a copy of the other's. The
        // three events then hold one each, hence before + 3.
        assigned = copy;
        EXPECT_EQ(Engine::EventSubscriptions::live, before + 3);
        copy.Clear();
        EXPECT_EQ(Engine::EventSubscriptions::live, before + 2);
    }
    // The two subscriptions still held, by `event` and `assigned`, end with their events.
    EXPECT_EQ(Engine::EventSubscriptions::live, before);
}

} // namespace
