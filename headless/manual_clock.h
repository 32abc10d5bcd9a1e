#pragma once

#include "duel/tick_clock.h"

#include <cstdint>

namespace headless {

// The headless clock: it never ticks by itself, the caller runs the ticks. It counts how often
// its period was started afresh, so that "same value does nothing" can be observed, and it can
// be told to refuse its next timer.
class ManualClock final : public duel::TickClock {
public:
    bool Enabled() const override { return enabled_; }
    void SetEnabled(bool Value) override;
    std::uint32_t Interval() const override { return interval_; }
    void SetInterval(std::uint32_t Milliseconds) override;

    // The next time a period would start (switched on, or re-armed with a new interval) throws
    // ClockError instead, as a platform out of timers does.
    void RefuseNextTimer() { refuseNextTimer_ = true; }
    // How many times a period has been started afresh.
    std::uint32_t Starts() const { return starts_; }

private:
    void Start();

    bool enabled_ = false;
    std::uint32_t interval_ = 1;
    bool refuseNextTimer_ = false;
    std::uint32_t starts_ = 0;
};

} // namespace headless
