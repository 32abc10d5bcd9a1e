// What the page's clock adds to the contract: the browser timer's period.
#include "web/browser_clock.h"

#include <cstdint>
#include <gtest/gtest.h>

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

} // namespace
