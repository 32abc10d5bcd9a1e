#pragma once

#include "duel/tick_clock.h"
#include "program/tick_timer.h"

#include <QTimer>
#include <cstdint>

// The duel's clock on a QTimer. Enabled and Interval are exactly what the duel set; the timer
// behind them never runs faster than once a frame of a 60 Hz display.
class TimerClock final : public duel::TickClock {
public:
    static constexpr std::uint32_t ShortestPeriod = program::ShortestTimerPeriod;

    TimerClock();

    bool Enabled() const override { return enabled_; }
    void SetEnabled(bool Value) override;
    std::uint32_t Interval() const override { return interval_; }
    void SetInterval(std::uint32_t Milliseconds) override;

    // The period the timer really runs at for an Interval.
    static int PeriodFor(std::uint32_t Milliseconds);

    // Connect to its timeout to be ticked.
    QTimer& Timer() { return timer_; }
    const QTimer& Timer() const { return timer_; }

private:
    // Starts a full period afresh; throws ClockError when no timer could be had.
    void Arm(std::uint32_t Milliseconds);

    QTimer timer_;
    bool enabled_ = false;
    std::uint32_t interval_ = 1;
};
