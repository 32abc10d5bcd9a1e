#pragma once

#include "duel/platform_clock.h"

#include <cstdint>

namespace duel {

// The headless clock: it never ticks by itself, the caller runs the ticks. It counts how often
// its period was started afresh, so that "same value does nothing" can be observed, and it can
// be told to refuse its next timer.
class ManualClock final : public PlatformClock {
public:
    // The next time a period would start (switched on, or re-armed with a new interval) throws
    // ClockError instead, as a platform out of timers does.
    void FailNextStart() { failNextStart_ = true; }
    // How many times a period has been started afresh.
    std::uint32_t Starts() const { return starts_; }

private:
    void Arm(std::uint32_t Milliseconds) override;
    // The caller runs the ticks: there is no timer to stop.
    void Disarm() override {}

    bool failNextStart_ = false;
    std::uint32_t starts_ = 0;
};

} // namespace duel
