#include "duel/platform_clock.h"

namespace duel {

void PlatformClock::SetEnabled(bool Value)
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

void PlatformClock::SetInterval(std::uint32_t Milliseconds)
{
    if (Milliseconds == interval_) {
        return;
    }
    if (enabled_) {
        Disarm();
        try {
            Arm(Milliseconds);
        } catch (const ClockError&) {
            // No timer runs now: the clock is off, so that the next Space can start it again.
            enabled_ = false;
            throw;
        }
    }
    interval_ = Milliseconds;
}

} // namespace duel
