#pragma once

#include "program/platform_clock.h"

#include <cstdint>
#include <functional>

namespace web {

// The duel's clock on the browser's interval timer. Each call of the browser's timer is one
// tick: a browser that calls it late or seldom (a hidden tab) gets fewer ticks, never a burst
// to catch up.
class BrowserClock final : public program::PlatformClock {
public:
    BrowserClock() = default;
    ~BrowserClock() override;
    BrowserClock(const BrowserClock&) = delete;
    BrowserClock& operator=(const BrowserClock&) = delete;

    // Timer1.OnTimer: called on every call of the browser's timer.
    std::function<void()> OnTimer;
    // Called by the browser's timer.
    void Fire();

    // Whether a browser timer is armed, and with which period.
    bool TimerRuns() const { return timer_ != 0; }
    std::int32_t TimerPeriod() const { return period_; }

private:
    bool StartTimer(std::int32_t Period) override;
    void StopTimer() override;

    int timer_ = 0;
    std::int32_t period_ = 0;
};

} // namespace web
