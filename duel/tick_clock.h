#pragma once

#include <cstdint>
#include <stdexcept>

namespace duel {

// The platform could not give the clock a timer. Carries the platform's message.
class ClockError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the duel needs of its clock, and what every clock does:
// - Enabled is the duel's only running flag; Interval is the time between ticks in
//   milliseconds. Both start as false and 1.
// - While Enabled is true the clock calls the tick once every Interval, on the thread that
//   handles keys.
// - Setting either to the value it already has does nothing at all: a running period is not
//   restarted.
// - A new value stops the timer and, if the clock is still to run, starts a full period afresh.
//   A new Interval is kept while the clock is off and used when it next starts.
// - When the platform refuses a timer, on switching on or on re-arming with a new Interval,
//   the setter throws ClockError. Afterwards no timer runs and Enabled reads false, so the next
//   Space tries again; a refused Interval is not taken.
class TickClock {
public:
    virtual ~TickClock() = default;

    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool Value) = 0;
    virtual std::uint32_t Interval() const = 0;
    virtual void SetInterval(std::uint32_t Milliseconds) = 0;

protected:
    TickClock() = default;
    TickClock(const TickClock&) = default;
    TickClock& operator=(const TickClock&) = default;
};

} // namespace duel
