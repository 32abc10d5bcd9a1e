#include "clock_contract.h"

#include <string>

namespace contract {
namespace {

TEST_P(ClockContract, StartsOffAtOneMillisecond)
{
    EXPECT_FALSE(Clock().Enabled());
    EXPECT_EQ(Clock().Interval(), 1u);
    EXPECT_FALSE(Subject->TimerRuns());
    EXPECT_EQ(Subject->PeriodStarts(), 0u);
}

// Setting a value the clock already has does nothing at all; only a change starts a period.
TEST_P(ClockContract, OnlyANewValueStartsAPeriod)
{
    Clock().SetEnabled(false);
    Clock().SetInterval(1);
    EXPECT_EQ(Subject->PeriodStarts(), 0u);

    Clock().SetEnabled(true);
    EXPECT_TRUE(Clock().Enabled());
    EXPECT_TRUE(Subject->TimerRuns());
    EXPECT_EQ(Subject->PeriodStarts(), 1u);

    Clock().SetEnabled(true);
    Clock().SetInterval(1);
    EXPECT_EQ(Subject->PeriodStarts(), 1u) << "the running period was restarted";

    Clock().SetInterval(8);
    EXPECT_EQ(Clock().Interval(), 8u);
    EXPECT_TRUE(Subject->TimerRuns());
    EXPECT_EQ(Subject->PeriodStarts(), 2u) << "a new interval re-arms a running clock";

    Clock().SetEnabled(false);
    EXPECT_FALSE(Clock().Enabled());
    EXPECT_FALSE(Subject->TimerRuns());
    Clock().SetEnabled(false);
    EXPECT_EQ(Subject->PeriodStarts(), 2u);
}

TEST_P(ClockContract, ANewIntervalWhileOffWaitsForTheNextStart)
{
    Clock().SetInterval(1024);
    EXPECT_EQ(Clock().Interval(), 1024u);
    EXPECT_FALSE(Clock().Enabled());
    EXPECT_FALSE(Subject->TimerRuns());
    EXPECT_EQ(Subject->PeriodStarts(), 0u);

    Clock().SetEnabled(true);
    EXPECT_TRUE(Subject->TimerRuns());
    EXPECT_EQ(Subject->PeriodStarts(), 1u);
    EXPECT_EQ(Clock().Interval(), 1024u);
}

// A refused timer leaves the clock off, with no timer running, so that the next switch-on
// tries again; a refused interval is not taken.
TEST_P(ClockContract, ARefusedStartLeavesTheClockOff)
{
    Subject->RefuseNextTimer();
    try {
        Clock().SetEnabled(true);
        FAIL() << "no ClockError";
    } catch (const duel::ClockError& Error) {
        EXPECT_NE(std::string(Error.what()), "") << "the platform's message";
    }
    EXPECT_FALSE(Clock().Enabled());
    EXPECT_FALSE(Subject->TimerRuns());

    Clock().SetEnabled(true);
    EXPECT_TRUE(Clock().Enabled());
    EXPECT_TRUE(Subject->TimerRuns());
}

TEST_P(ClockContract, ARefusedRearmLeavesTheClockOffAndTheIntervalAsItWas)
{
    Clock().SetInterval(4);
    Clock().SetEnabled(true);
    const std::uint32_t Starts = Subject->PeriodStarts();
    Subject->RefuseNextTimer();
    EXPECT_THROW(Clock().SetInterval(8), duel::ClockError);
    EXPECT_FALSE(Clock().Enabled());
    EXPECT_FALSE(Subject->TimerRuns());
    EXPECT_EQ(Clock().Interval(), 4u);
    EXPECT_EQ(Subject->PeriodStarts(), Starts);

    Clock().SetEnabled(true);
    EXPECT_TRUE(Subject->TimerRuns());
    EXPECT_EQ(Subject->PeriodStarts(), Starts + 1);
}

} // namespace
} // namespace contract
