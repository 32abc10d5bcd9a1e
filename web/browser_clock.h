#pragma once

#include "program/platform_clock.h"

#include <cstdint>
#include <functional>

namespace web {

// The duel's clock on the browser's interval timer. Browsers call a hidden tab's timers late
// and seldom (once a second, later once a minute), so each call of the browser's timer says
// how many whole periods have passed since the last tick, by the page's own clock: the form
// ticks that many times and the game keeps its pace unseen.
class BrowserClock : public program::PlatformClock {
public:
    BrowserClock() = default;
    ~BrowserClock() override;
    BrowserClock(const BrowserClock&) = delete;
    BrowserClock& operator=(const BrowserClock&) = delete;

    // Timer1.OnTimer: called on every call of the browser's timer, with the ticks due.
    std::function<void(std::int32_t Due)> OnTimer;
    // Called by the browser's timer, Now in milliseconds on the page's clock.
    void Fire(double Now);
    // How many whole periods lie between the last tick and Now: at least one, since the
    // browser called; the last tick then counts as made at the end of the last of them.
    std::int32_t TakeDueTicks(double Now);

    // Whether a browser timer is armed, and with which period.
    bool TimerRuns() const { return timer_ != 0; }
    std::int32_t TimerPeriod() const { return period_; }
    // When the last tick was due (or the period started), on the page's clock: what the next
    // call's ticks are counted from.
    double LastTickDue() const { return lastTick_; }

protected:
    bool StartTimer(std::int32_t Period) override;

private:
    void StopTimer() override;

    int timer_ = 0;
    std::int32_t period_ = 0;
    double lastTick_ = 0;
};

} // namespace web
