#include "window/timer_clock.h"

#include <algorithm>
#include <limits>
#include <string>

TimerClock::TimerClock()
{
    timer_.setTimerType(Qt::PreciseTimer);
}

int TimerClock::PeriodFor(std::uint32_t Milliseconds)
{
    const std::uint32_t Period =
        std::clamp<std::uint32_t>(Milliseconds, ShortestPeriod, std::numeric_limits<int>::max());
    return static_cast<int>(Period);
}

void TimerClock::Arm(std::uint32_t Milliseconds)
{
    // QTimer::start() restarts the period even with an unchanged interval, so it is called
    // only for a real change.
    timer_.start(PeriodFor(Milliseconds));
    // A refused start leaves timer id 0, which QTimer still counts as active.
    if (!timer_.isActive() || timer_.timerId() <= 0) {
        timer_.stop();
        throw duel::ClockError(std::string(program::NoTimerMessage));
    }
}

void TimerClock::SetEnabled(bool Value)
{
    if (Value == enabled_) {
        return;
    }
    if (Value) {
        Arm(interval_);
    } else {
        timer_.stop();
    }
    enabled_ = Value;
}

void TimerClock::SetInterval(std::uint32_t Milliseconds)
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
