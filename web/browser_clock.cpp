#include "web/browser_clock.h"

#include <algorithm>
#include <emscripten.h>
#include <limits>
#include <string>

namespace {

// The browser's timers: a positive id for an interval timer that calls back into the clock,
// 0 if none could be had. Browsers take periods up to 2^31 - 1 ms.
// clang-format off
EM_JS(int, zorveni_start_timer, (web::BrowserClock* Clock, unsigned Period), {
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
    Disarm();
}

std::uint32_t BrowserClock::PeriodFor(std::uint32_t Milliseconds)
{
    return std::clamp<std::uint32_t>(Milliseconds, ShortestPeriod,
                                      std::numeric_limits<std::int32_t>::max());
}

void BrowserClock::Arm(std::uint32_t Milliseconds)
{
    Disarm();
    if (refuseNext_) {
        refuseNext_ = false;
        throw duel::ClockError(std::string(program::NoTimerMessage));
    }
    const std::uint32_t Period = PeriodFor(Milliseconds);
    timer_ = zorveni_start_timer(this, Period);
    if (timer_ == 0) {
        throw duel::ClockError(std::string(program::NoTimerMessage));
    }
    period_ = Period;
    ++starts_;
}

void BrowserClock::Disarm()
{
    if (timer_ != 0) {
        zorveni_stop_timer(timer_);
        timer_ = 0;
        period_ = 0;
    }
}

void BrowserClock::SetEnabled(bool Value)
{
    if (Value == enabled_) {
        return;
    }
    if (Value) {
        Arm(interval_);
    } else {
        Disarm();
    }
    enabled_ = Value;
}

void BrowserClock::SetInterval(std::uint32_t Milliseconds)
{
    if (Milliseconds == interval_) {
        return;
    }
    if (enabled_) {
        try {
            Arm(Milliseconds);
        } catch (const duel::ClockError&) {
            // No timer runs now: the clock is off, so that the next Space can start it again.
            enabled_ = false;
            throw;
        }
    }
    interval_ = Milliseconds;
}

void BrowserClock::Fire()
{
    if (OnTimer) {
        OnTimer();
    }
}

} // namespace web
