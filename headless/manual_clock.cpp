#include "headless/manual_clock.h"

namespace duel {

void ManualClock::Arm(std::uint32_t)
{
    if (failNextStart_) {
        failNextStart_ = false;
        throw ClockError("no timer available");
    }
    ++starts_;
}

} // namespace duel
