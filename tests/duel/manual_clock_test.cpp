/*
 * Checks when the clock counts a start: on being turned on and on a new interval while it is on,
 * but not on a repeated value or a change made while it is off.
 */
#include "duel/duel.h"

#include <gtest/gtest.h>

namespace duel {
namespace {

TEST(ManualClock, StartsOffWithIntervalOne)
{
    const ManualClock Clock;
    EXPECT_FALSE(Clock.Enabled());
    EXPECT_EQ(Clock.Interval(), 1u);
    EXPECT_EQ(Clock.Starts(), 0u);
}

TEST(ManualClock, OnlyANewValueRestartsThePeriod)
{
    ManualClock Clock;
    Clock.SetInterval(8); // off: nothing to restart
    EXPECT_EQ(Clock.Starts(), 0u);
    Clock.SetEnabled(true);
    EXPECT_EQ(Clock.Starts(), 1u);
    // Neither call brings a new value: the clock is on, and its interval was set to 8 before it
    // started.
    Clock.SetEnabled(true);
    Clock.SetInterval(8);
    EXPECT_EQ(Clock.Starts(), 1u);
    Clock.SetInterval(16);
    EXPECT_EQ(Clock.Starts(), 2u);
    EXPECT_EQ(Clock.Interval(), 16u);
    // Turning the clock off, even twice, adds nothing to the count.
    Clock.SetEnabled(false);
    Clock.SetEnabled(false);
    EXPECT_FALSE(Clock.Enabled());
    EXPECT_EQ(Clock.Starts(), 2u);
}

TEST(ManualClock, AFailedStartThrowsOnceAndLeavesTheClockAsItWas)
{
    ManualClock Clock;
    Clock.FailNextStart();
    EXPECT_THROW(Clock.SetEnabled(true), ClockError);
    EXPECT_FALSE(Clock.Enabled());
    Clock.SetEnabled(true); // the failure was for one start only
    EXPECT_TRUE(Clock.Enabled());

    Clock.FailNextStart();
    EXPECT_THROW(Clock.SetInterval(2), ClockError);
    EXPECT_EQ(Clock.Interval(), 1u);
    EXPECT_TRUE(Clock.Enabled());
    EXPECT_EQ(Clock.Starts(), 1u);
}

} // namespace
} // namespace duel
