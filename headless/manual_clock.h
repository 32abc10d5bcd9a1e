#pragma once

#include "program/platform_clock.h"

#include <cstdint>

namespace headless {

// The headless clock: the windows' own clock (program::PlatformClock) on a timer that never
// fires, so that the caller runs the ticks. The timer counts the periods it was started
// with, so that "same value does nothing" can be observed, and it can be told to refuse its
// next start, as a platform out of timers does.
class ManualClock final : public program::PlatformClock {
public:
    // The next start of the timer (switched on, or re-armed with a new interval) is refused:
    // the clock then throws ClockError as on any platform.
    void RefuseNextTimer() { refuseNext_ = true; }
    // How many times a period has been started afresh.
    std::uint32_t Starts() const { return starts_; }
    bool TimerRuns() const { return runs_; }

private:
    bool StartTimer(std::int32_t) override
    {
        runs_ = !refuseNext_;
        starts_ += runs_ ? 1U : 0U;
        refuseNext_ = false;
        return runs_;
    }
    void StopTimer() override { runs_ = false; }

    bool refuseNext_ = false;
    bool runs_ = false;
    std::uint32_t starts_ = 0;
};

} // namespace headless
