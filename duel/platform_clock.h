#pragma once

#include "duel/tick_clock.h"

#include <cstdint>

namespace duel {

// The clock contract of tick_clock.h, kept in one place for every clock: when a timer is set,
// stopped or set afresh, and what Enabled and Interval read after a refusal. A clock says only
// how to set its platform's timer for a full period and how to stop it.
class PlatformClock : public TickClock {
public:
    bool Enabled() const final { return enabled_; }
    void SetEnabled(bool Value) final;
    std::uint32_t Interval() const final { return interval_; }
    void SetInterval(std::uint32_t Milliseconds) final;

protected:
    PlatformClock() = default;

    // Sets the timer for a full period of Milliseconds; no timer runs when it is called. Throws
    // ClockError, with no timer set, when the platform refuses one.
    virtual void Arm(std::uint32_t Milliseconds) = 0;
    // Stops the timer; nothing when none runs.
    virtual void Disarm() = 0;

private:
    bool enabled_ = false;
    std::uint32_t interval_ = 1;
};

} // namespace duel
