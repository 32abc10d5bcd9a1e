#pragma once

#include "duel/tick_clock.h"
#include "program/tick_timer.h"

#include <cstdint>
#include <functional>

namespace web {

// The duel's clock on the browser's interval timer. Enabled and Interval are exactly what the
// duel set; the timer behind them runs no faster than the window's, once a 60 Hz frame. Each
// call of the browser's timer is one tick: a browser that calls it late or seldom (a hidden
// tab) gets fewer ticks, never a burst to catch up.
class BrowserClock final : public duel::TickClock {
public:
    static constexpr std::uint32_t ShortestPeriod = program::ShortestTimerPeriod;

    BrowserClock() = default;
    ~BrowserClock() override;
    BrowserClock(const BrowserClock&) = delete;
    BrowserClock& operator=(const BrowserClock&) = delete;

    bool Enabled() const override { return enabled_; }
    void SetEnabled(bool Value) override;
    std::uint32_t Interval() const override { return interval_; }
    void SetInterval(std::uint32_t Milliseconds) override;

    // The period the browser's timer really runs at for an Interval.
    static std::uint32_t PeriodFor(std::uint32_t Milliseconds);

    // Timer1.OnTimer: called on every call of the browser's timer.
    std::function<void()> OnTimer;
    // Called by the browser's timer.
    void Fire();

    // Whether a browser timer is armed, and with which period.
    bool TimerRuns() const { return timer_ != 0; }
    std::uint32_t TimerPeriod() const { return period_; }
    // How many times a period has been started afresh.
    std::uint32_t Starts() const { return starts_; }
    // The next timer the clock asks for is refused as if the browser had none to give.
    void RefuseNextTimer() { refuseNext_ = true; }

private:
    // Starts a full period afresh; throws ClockError when no timer could be had.
    void Arm(std::uint32_t Milliseconds);
    void Disarm();

    bool enabled_ = false;
    std::uint32_t interval_ = 1;
    int timer_ = 0;
    std::uint32_t period_ = 0;
    std::uint32_t starts_ = 0;
    bool refuseNext_ = false;
};

} // namespace web
