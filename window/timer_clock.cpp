#include "window/timer_clock.h"

#include <algorithm>
#include <limits>

namespace {

constexpr const char* NoTimerMessage = "Недостаточно доступных таймеров";

} // namespace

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
    if (refuseNext_) {
        refuseNext_ = false;
        timer_.stop(); // what a refused start leaves
    } else {
        timer_.start(PeriodFor(Milliseconds));
    }
    // A refused start leaves timer id 0, which QTimer still counts as active.
    if (!timer_.isActive() || timer_.timerId() <= 0) {
        timer_.stop();
        throw duel::ClockError(NoTimerMessage);
    }
    ++starts_;
}

void TimerClock::Disarm()
{
    timer_.stop();
}
