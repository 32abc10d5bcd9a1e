#include "web/browser_clock.h"

#include <algorithm>
#include <cmath>
#include <emscripten.h>
#include <limits>

namespace {

// The page's clock reads coarsely (to a tenth of a millisecond in Chromium, a millisecond in
// other browsers): a call that reads a hair before a period's end is that period's call.
constexpr double ClockGrain = 1.0;

// The browser's timers: a positive id for an interval timer that calls back into the clock
// with the page's time, 0 if none could be had.
// clang-format off
EM_JS(int, zorveni_start_timer, (web::BrowserClock* Clock, int Period), {
    var id = setInterval(function() { _zorveni_timer_fired(Clock, performance.now()); }, Period);
    return id > 0 ? id : 0;
});

EM_JS(void, zorveni_stop_timer, (int Id), {
    clearInterval(Id);
});
// clang-format on

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void zorveni_timer_fired(web::BrowserClock* Clock, double Now)
{
    Clock->Fire(Now);
}

namespace web {

BrowserClock::~BrowserClock()
{
    StopTimer();
}

bool BrowserClock::StartTimer(std::int32_t Period)
{
    StopTimer();
    lastTick_ = emscripten_get_now();
    timer_ = zorveni_start_timer(this, Period);
    period_ = timer_ != 0 ? Period : 0;
    return timer_ != 0;
}

void BrowserClock::StopTimer()
{
    if (timer_ != 0) {
        zorveni_stop_timer(timer_);
        timer_ = 0;
        period_ = 0;
    }
}

std::int32_t BrowserClock::TakeDueTicks(double Now)
{
    if (period_ <= 0) {
        return 1;
    }
    const double Periods = std::floor((Now - lastTick_ + ClockGrain) / period_);
    // A call a little early still ticks once, and the next one is measured from where this
    // tick was due; a page's clock that went back (it does not) counts as one period.
    const double Due =
        Periods >= 1.0 ? std::min(Periods, double{std::numeric_limits<std::int32_t>::max()}) : 1.0;
    lastTick_ += Due * period_;
    return static_cast<std::int32_t>(Due);
}

void BrowserClock::Fire(double Now)
{
    const std::int32_t Due = TakeDueTicks(Now);
    if (OnTimer) {
        OnTimer(Due);
    }
}

} // namespace web
