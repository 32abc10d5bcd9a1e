#include "clock_contract.h"

#include <string>

namespace contract {
namespace {

// Set asks for a timer the platform refuses: it throws ClockError with the platform's words.
template <class Setter> void ExpectRefused(ClockUnderTest& Subject, Setter Set)
{
    try {
        Set();
        ADD_FAILURE() << "no ClockError";
    } catch (const duel::ClockError& Error) {
        EXPECT_EQ(std::string(Error.what()), Subject.RefusalWords());
    }
}

// After a refusal the next switch-on asks the platform again: it starts a period once the
// platform gives timers again, and is refused again where the platform goes on refusing.
void ExpectTheNextStartTriesAgain(ClockUnderTest& Subject, std::uint32_t Starts)
{
    duel::TickClock& Clock = Subject.Clock();
    if (Subject.GiveTimersAgain()) {
        Clock.SetEnabled(true);
        EXPECT_TRUE(Clock.Enabled());
        EXPECT_TRUE(Subject.TimerRuns());
        EXPECT_EQ(Subject.PeriodStarts(), Starts + 1);
    } else {
        ExpectRefused(Subject, [&Clock] { Clock.SetEnabled(true); });
        EXPECT_FALSE(Clock.Enabled());
        EXPECT_FALSE(Subject.TimerRuns());
    }
}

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
// tries again; a refused interval is not taken. The error says what the platform refused.
TEST_P(ClockContract, ARefusedStartLeavesTheClockOff)
{
    Subject->RefuseTimers();
    ExpectRefused(*Subject, [this] { Clock().SetEnabled(true); });
    EXPECT_FALSE(Clock().Enabled());
    EXPECT_FALSE(Subject->TimerRuns());
    EXPECT_EQ(Subject->PeriodStarts(), 0u);

    ExpectTheNextStartTriesAgain(*Subject, 0);
}

TEST_P(ClockContract, ARefusedRearmLeavesTheClockOffAndTheIntervalAsItWas)
{
    Clock().SetInterval(4);
    Clock().SetEnabled(true);
    const std::uint32_t Starts = Subject->PeriodStarts();
    Subject->RefuseTimers();
    ExpectRefused(*Subject, [this] { Clock().SetInterval(8); });
    EXPECT_FALSE(Clock().Enabled());
    EXPECT_FALSE(Subject->TimerRuns());
    EXPECT_EQ(Clock().Interval(), 4u);
    EXPECT_EQ(Subject->PeriodStarts(), Starts);

    ExpectTheNextStartTriesAgain(*Subject, Starts);
}

} // namespace
} // namespace contract
