#pragma once

#include <cstdint>
#include <stdexcept>

namespace duel {

// The platform could not give the clock a timer. Carries the platform's message.
class ClockError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the duel needs of its clock. Enabled is the duel's only running flag; Interval is the
// speed in milliseconds. Setting either to the value it already has must do nothing at all;
// a new value re-arms a running clock with a full period.
class TickClock {
public:
    virtual ~TickClock() = default;

    virtual bool Enabled() const = 0;
    // Throws ClockError when switching on fails.
    virtual void SetEnabled(bool Value) = 0;
    virtual std::uint32_t Interval() const = 0;
    // Throws ClockError when re-arming a running clock fails.
    virtual void SetInterval(std::uint32_t Milliseconds) = 0;

protected:
    TickClock() = default;
    TickClock(const TickClock&) = default;
    TickClock& operator=(const TickClock&) = default;
};

} // namespace duel
