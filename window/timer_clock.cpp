#include "window/timer_clock.h"

namespace window {

TimerClock::TimerClock()
{
    timer_.setTimerType(Qt::PreciseTimer);
}

bool TimerClock::StartTimer(std::int32_t Period)
{
    // QTimer::start() restarts the period even with an unchanged interval; the clock calls
    // this only for a real change.
    timer_.start(Period);
    // A refused start leaves timer id 0, which QTimer still counts as active.
    if (!timer_.isActive() || timer_.timerId() <= 0) {
        timer_.stop();
        return false;
    }
    return true;
}

} // namespace window
