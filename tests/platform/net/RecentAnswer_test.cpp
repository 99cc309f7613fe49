/*
 * Checks a holder that keeps one answer for a fixed lifetime and asks a callback for a new one
 * afterwards. The caller passes the time to Get, so the tests move through it without sleeping.
 */
#include <chrono>

#include <gtest/gtest.h>

#include "platform/net/RecentAnswer.h"

using Engine::RecentAnswer;
using namespace std::chrono_literals;

TEST(RecentAnswer, AsksAgainOnlyOnceTheAnswerIsAsOldAsItsLifetime) {
    RecentAnswer<int> answer(500ms);
    int asked = 0;
    // The counter is also the answer, so each expected value names the call that produced it.
    auto ask = [&] { return ++asked; };
    const RecentAnswer<int>::Clock::time_point start{};

    struct Case {
        std::chrono::milliseconds at;
        int expected;
    };
    // Asked at 0; kept up to 499 ms; asked at 500 and kept from there; asked at 1000.
    for (const Case& c :
         {Case{0ms, 1}, Case{1ms, 1}, Case{499ms, 1}, Case{500ms, 2}, Case{999ms, 2}, Case{1000ms, 3}})
        EXPECT_EQ(answer.Get(start + c.at, ask), c.expected) << c.at.count() << " ms";
    EXPECT_EQ(asked, 3);
}

TEST(RecentAnswer, ForgetMakesTheNextGetAsk) {
    RecentAnswer<int> answer(500ms);
    int asked = 0;
    auto ask = [&] { return ++asked; };
    const RecentAnswer<int>::Clock::time_point start{};
    EXPECT_EQ(answer.Get(start, ask), 1);
    answer.Forget();
    // At 1 ms the first answer would still be kept for another 499 ms.
    EXPECT_EQ(answer.Get(start + 1ms, ask), 2);
    EXPECT_EQ(answer.Get(start + 2ms, ask), 2);
}
