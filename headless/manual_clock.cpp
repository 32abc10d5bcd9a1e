#include "headless/manual_clock.h"

namespace headless {

void ManualClock::Start()
{
    if (refuseNextTimer_) {
        refuseNextTimer_ = false;
        // No timer runs after a refusal: the clock is off until it is switched on again.
        enabled_ = false;
        throw duel::ClockError("no timer available");
    }
    ++starts_;
}

void ManualClock::SetEnabled(bool Value)
{
    if (Value == enabled_) {
        return;
    }
    if (Value) {
        Start();
    }
    enabled_ = Value;
}

void ManualClock::SetInterval(std::uint32_t Milliseconds)
{
    if (Milliseconds == interval_) {
        return;
    }
    if (enabled_) {
        Start();
    }
    interval_ = Milliseconds;
}

} // namespace headless
