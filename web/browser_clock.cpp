#include "web/browser_clock.h"

#include <emscripten.h>

namespace {

// The browser's timers: a positive id for an interval timer that calls back into the clock,
// 0 if none could be had.
// clang-format off
EM_JS(int, zorveni_start_timer, (web::BrowserClock* Clock, int Period), {
    var id = setInterval(function() { _zorveni_timer_fired(Clock); }, Period);
    return id > 0 ? id : 0;
});

EM_JS(void, zorveni_stop_timer, (int Id), {
    clearInterval(Id);
});
// clang-format on

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void zorveni_timer_fired(web::BrowserClock* Clock)
{
    Clock->Fire();
}

namespace web {

BrowserClock::~BrowserClock()
{
    StopTimer();
}

bool BrowserClock::StartTimer(std::int32_t Period)
{
    StopTimer();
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

void BrowserClock::Fire()
{
    if (OnTimer) {
        OnTimer();
    }
}

} // namespace web
