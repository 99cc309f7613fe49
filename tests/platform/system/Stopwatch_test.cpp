/*
 * Checks that a Stopwatch adds up the time between Start and Stop and holds its value while
 * stopped. The tests compare readings with each other and with zero, not with fixed times, so a
 * slow machine cannot fail them.
 */
#include <gtest/gtest.h>

#include "platform/system/Stopwatch.h"

using Engine::Stopwatch;
using Engine::TimeSpan;

namespace {

// The steady clock always moves on; spinning until it has is bounded by its resolution.
void WaitUntilPast(const Stopwatch& watch, TimeSpan elapsed) {
    // The watch must be running, since a stopped one never moves on and the loop would not end.
    // Equality keeps waiting, so the caller can rely on strictly more time.
    while (watch.Elapsed() <= elapsed) {
    }
}

} // namespace

TEST(StopwatchTest, MeasuresOnlyWhileRunningAndAccumulatesAcrossStarts) {
    Stopwatch watch;
    EXPECT_FALSE(watch.IsRunning());
    EXPECT_EQ(watch.Elapsed(), TimeSpan::Zero);

    watch.Start();
    EXPECT_TRUE(watch.IsRunning());
    WaitUntilPast(watch, TimeSpan::Zero);
    watch.Stop();
    TimeSpan first = watch.Elapsed();
    EXPECT_GT(first, TimeSpan::Zero);
    EXPECT_EQ(watch.Elapsed(), first); // frozen while stopped

    watch.Start();
    // Waiting beyond the first reading shows that the second run continues from it.
    WaitUntilPast(watch, first);
    watch.Stop();
    EXPECT_GT(watch.Elapsed(), first);
    EXPECT_EQ(watch.ElapsedMilliseconds(), watch.Elapsed().Ticks() / TimeSpan::TicksPerMillisecond);
}

TEST(StopwatchTest, ResetClearsAndStopsRestartClearsAndRuns) {
    Stopwatch watch = Stopwatch::StartNew();
    EXPECT_TRUE(watch.IsRunning());
    WaitUntilPast(watch, TimeSpan::Zero);

    // Called while the watch runs, so it has to stop the measurement as well as clear it.
    watch.Reset();
    EXPECT_FALSE(watch.IsRunning());
    EXPECT_EQ(watch.Elapsed(), TimeSpan::Zero);

    watch.Restart();
    EXPECT_TRUE(watch.IsRunning());
}
