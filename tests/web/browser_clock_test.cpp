// What the page's clock adds to the contract: the browser timer's period, and the ticks each
// call of the browser's timer owes by the page's clock.
#include "web/browser_clock.h"

#include <cstdint>
#include <emscripten.h>
#include <gtest/gtest.h>
#include <limits>

namespace {

struct PeriodCase {
    std::uint32_t Interval;
    std::int32_t Period;
};

// No faster than a 60 Hz frame, like the window's timer.
constexpr PeriodCase Periods[] = {
    {1, 16}, {8, 16}, {15, 16}, {16, 16}, {17, 17}, {1024, 1024}, {0xFFFFFFFFU, 0x7FFFFFFF},
};

TEST(BrowserClock, TimerRunsNoFasterThanAFrame)
{
    for (const PeriodCase& Case : Periods) {
        SCOPED_TRACE(Case.Interval);
        // Set while off, then switched on; and switched on first, then set.
        web::BrowserClock Before;
        Before.SetInterval(Case.Interval);
        Before.SetEnabled(true);
        EXPECT_EQ(Before.TimerPeriod(), Case.Period);

        web::BrowserClock After;
        After.SetEnabled(true);
        After.SetInterval(Case.Interval);
        EXPECT_EQ(After.Interval(), Case.Interval);
        EXPECT_EQ(After.TimerPeriod(), Case.Period);
    }
}

struct CallCase {
    double Late; // ms after the tick before it was due
    std::int32_t Due;
};

// Calls of a 16 ms timer, each this long after the tick before it was due: on time, a little
// early or late (up to a millisecond early counts as on time, the page's clock being
// coarse), and as seldom as a hidden tab's (once a second, once a minute).
constexpr CallCase Calls[] = {
    {16.2, 1}, {15.6, 1}, {15.2, 1}, {30.8, 1}, {31.4, 2}, {1000.3, 62}, {60000.3, 3750}, {16.2, 1},
};

TEST(BrowserClock, EachTimerCallOwesTheWholePeriodsSinceTheLastTick)
{
    web::BrowserClock Clock;
    Clock.SetInterval(16);
    Clock.SetEnabled(true);
    // Counted from when the clock says the period started: the page's clock read again here
    // would be later by however long this machine took, and a case 0.2 ms from a period's end
    // would then count one more.
    double Due = Clock.LastTickDue();
    EXPECT_LE(Due, emscripten_get_now());
    for (const CallCase& Call : Calls) {
        SCOPED_TRACE(Call.Late);
        const double Now = Due + Call.Late;
        EXPECT_EQ(Clock.TakeDueTicks(Now), Call.Due);
        // The next call is measured from when this call's last tick was due, not from Now.
        Due += 16.0 * Call.Due;
    }
}

TEST(BrowserClock, ANewPeriodCountsFromWhenItStarted)
{
    web::BrowserClock Clock;
    const double Before = emscripten_get_now();
    Clock.SetEnabled(true);
    const double Started = Clock.LastTickDue();
    EXPECT_GE(Started, Before);
    EXPECT_EQ(Clock.TakeDueTicks(Started + 10000.5), 625);
    // Re-armed: counted afresh from then, not from the 625th tick, due 10 s after the start.
    Clock.SetInterval(64);
    const double Restarted = Clock.LastTickDue();
    EXPECT_LT(Restarted, Started + 10000.0);
    EXPECT_EQ(Clock.TakeDueTicks(Restarted + 200.5), 3);
    EXPECT_EQ(Clock.TakeDueTicks(Restarted + 1e18), std::numeric_limits<std::int32_t>::max());
}

} // namespace
