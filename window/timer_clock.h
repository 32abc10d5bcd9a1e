#pragma once

#include "duel/platform_clock.h"

#include <QTimer>
#include <cstdint>

// The duel's clock on a QTimer. Enabled and Interval are exactly what the duel set; the timer
// behind them never runs faster than once a frame of a 60 Hz display.
class TimerClock final : public duel::PlatformClock {
public:
    static constexpr std::uint32_t ShortestPeriod = 16;

    TimerClock();

    // The period the timer really runs at for an Interval.
    static int PeriodFor(std::uint32_t Milliseconds);

    // How many times a period has been started afresh.
    std::uint32_t Starts() const { return starts_; }
    // The next timer asked for is refused, as by a platform out of timers (for tests).
    void RefuseNextTimer() { refuseNext_ = true; }

    // Connect to its timeout to be ticked.
    QTimer& Timer() { return timer_; }
    const QTimer& Timer() const { return timer_; }

private:
    void Arm(std::uint32_t Milliseconds) override;
    void Disarm() override;

    QTimer timer_;
    std::uint32_t starts_ = 0;
    bool refuseNext_ = false;
};
