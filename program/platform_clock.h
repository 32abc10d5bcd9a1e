#pragma once

#include "duel/tick_clock.h"
#include "program/tick_timer.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace program {

// A clock on a platform's periodic timer, as every front end (and the headless clock) makes
// it: Enabled and Interval exactly as the duel set them, with the contract's rules for same
// values, re-arming and a refused timer; the timer behind them runs at PeriodAskedFor(Interval),
// PeriodFor's unless a platform says otherwise. A platform adds how its timer starts and stops.
class PlatformClock : public duel::TickClock {
public:
    bool Enabled() const final { return enabled_; }
    std::uint32_t Interval() const final { return interval_; }

    void SetEnabled(bool Value) final
    {
        if (Value == enabled_) {
            return;
        }
        if (Value) {
            Arm(interval_);
        } else {
            StopTimer();
        }
        enabled_ = Value;
    }

    void SetInterval(std::uint32_t Milliseconds) final
    {
        if (Milliseconds == interval_) {
            return;
        }
        if (enabled_) {
            try {
                Arm(Milliseconds);
            } catch (const duel::ClockError&) {
                // No timer runs now: the clock is off, so that the next Space can start it.
                enabled_ = false;
                throw;
            }
        }
        interval_ = Milliseconds;
    }

    // The period the timer really runs at for an Interval: never shorter than a frame, and
    // no longer than a platform's timer takes.
    static constexpr std::int32_t PeriodFor(std::uint32_t Milliseconds)
    {
        return static_cast<std::int32_t>(std::clamp<std::uint32_t>(
            Milliseconds, ShortestTimerPeriod, std::numeric_limits<std::int32_t>::max()));
    }

protected:
    PlatformClock() = default;

    // Starts the platform's timer afresh with a full Period, stopping one that runs; false
    // when the platform refused it (and then no timer runs). A platform whose refusal comes
    // with words of its own throws ClockError with them instead.
    virtual bool StartTimer(std::int32_t Period) = 0;
    virtual void StopTimer() = 0;
    // The period the timer is asked for at an Interval. A platform whose own timer has a floor
    // (Windows') takes the Interval as it stands.
    virtual std::int32_t PeriodAskedFor(std::uint32_t Milliseconds) const
    {
        return PeriodFor(Milliseconds);
    }

private:
    void Arm(std::uint32_t Milliseconds)
    {
        if (!StartTimer(PeriodAskedFor(Milliseconds))) {
            throw duel::ClockError(std::string(NoTimerMessage));
        }
    }

    bool enabled_ = false;
    std::uint32_t interval_ = 1;
};

} // namespace program
