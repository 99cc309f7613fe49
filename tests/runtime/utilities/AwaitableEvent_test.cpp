/*
 * Checks an event that remembers it was raised. Subscribers on Event run at every raise, while an
 * Await callback runs once: at the next raise if none has happened yet, or immediately if one has.
 * The variant with data takes a getter when raised and passes its result to the callbacks.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/utilities/AwaitableEvent.h"
#include "support/ConsoleCapture.h"

using TovGenerics::Utilities::AwaitableEvent;
using TovGenerics::Utilities::IAwaitable;

TEST(AwaitableEventTest, AwaitAfterTheRaiseCallsBackAtOnce) {
    AwaitableEvent<> initialized;
    initialized.Raise();
    EXPECT_TRUE(initialized.Raised());
    int calls = 0;
    IAwaitable<>& awaitable = initialized;
    awaitable.Await([&] { ++calls; });
    EXPECT_EQ(calls, 1);
}

TEST(AwaitableEventTest, AwaitsBeforeTheRaiseRunOnceAndSubscribersAtEveryRaise) {
    AwaitableEvent<> initialized;
    std::vector<std::string> calls;
    initialized.Event.Add([&] { calls.push_back("subscriber"); });
    initialized.Await([&] { calls.push_back("first"); });
    initialized.Await([&] { calls.push_back("second"); });
    EXPECT_FALSE(initialized.Raised());
    EXPECT_TRUE(calls.empty());

    initialized.Raise();
    initialized.Raise();
    // The first raise runs the subscriber and then the awaits in the order they were added; the
    // second finds only the subscriber left.
    EXPECT_EQ(calls, (std::vector<std::string>{"subscriber", "first", "second", "subscriber"}));
}

// The raised state must be set before subscribers run, or an await made inside one would not call
// back at once.
TEST(AwaitableEventTest, AnAwaitMadeWhileRaisingCallsBackAtOnce) {
    AwaitableEvent<> initialized;
    int calls = 0;
    initialized.Event.Add([&] {
        if (calls == 0) initialized.Await([&] { ++calls; });
    });
    initialized.Raise();
    EXPECT_EQ(calls, 1);
}

// A waiting callback must leave the list before it is called. Otherwise the inner Raise would run
// it again, and it would raise again without end.
TEST(AwaitableEventTest, ANestedRaiseDoesNotRepeatAwaitCallbacks) {
    AwaitableEvent<> initialized;
    int outer = 0, later = 0;
    initialized.Await([&] {
        ++outer;
        initialized.Raise();
    });
    initialized.Await([&] { ++later; });
    initialized.Raise();
    EXPECT_EQ(outer, 1);
    EXPECT_EQ(later, 1);
}

TEST(AwaitableEventTest, DataAwaitsGetTheGettersCurrentValue) {
    AwaitableEvent<bool> tutorialComplete;
    bool state = true;
    std::vector<bool> seen;
    tutorialComplete.Event.Add([&](bool value) { seen.push_back(value); });
    tutorialComplete.Await([&](bool value) { seen.push_back(value); });
    tutorialComplete.Raise([&] { return state; });
    EXPECT_EQ(seen, (std::vector<bool>{true, true}));

    state = false;
    IAwaitable<bool>& awaitable = tutorialComplete;
    // The getter is kept and called again for a late await, so this one sees false, not the true
    // from the time of the raise.
    awaitable.Await([&](bool value) { seen.push_back(value); });
    EXPECT_EQ(seen, (std::vector<bool>{true, true, false}));
}

TEST(AwaitableEventTest, RaisingWithoutAGetterIsRefused) {
    TestSupport::ConsoleCapture console;
    AwaitableEvent<int> loaded;
    int calls = 0;
    loaded.Event.Add([&](int) { ++calls; });
    // A null getter leaves the event unraised, reaches no subscriber and logs exactly one error.
    loaded.Raise(nullptr);
    EXPECT_FALSE(loaded.Raised());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(console.On(Engine::LogChannel::Error).size(), 1u);
}
