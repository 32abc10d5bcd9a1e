#pragma once

#include "duel/tick_clock.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>

// What every clock must do (see duel/tick_clock.h), written once. Each implementation adds a
// small subject and instantiates the suite with a factory for it:
//   INSTANTIATE_TEST_SUITE_P(TimerClock, ClockContract,
//                            ::testing::Values(&Make<TimerClockSubject, ClockUnderTest>),
//                            ClockSubjectName);   (Make: subjects.h)
namespace contract {

class ClockUnderTest {
public:
    virtual ~ClockUnderTest() = default;

    // A fresh clock, as the program makes it.
    virtual duel::TickClock& Clock() = 0;
    // How many times a period has been started afresh on the platform's timer.
    virtual std::uint32_t PeriodStarts() const = 0;
    // Whether the platform's timer is armed now.
    virtual bool TimerRuns() const = 0;
    // The platform refuses the next timer the clock asks for, and only that one.
    virtual void RefuseNextTimer() = 0;
};

using ClockFactory = std::unique_ptr<ClockUnderTest> (*)();

class ClockContract : public ::testing::TestWithParam<ClockFactory> {
protected:
    void SetUp() override { Subject = GetParam()(); }

    duel::TickClock& Clock() { return Subject->Clock(); }

    std::unique_ptr<ClockUnderTest> Subject;
};

// Each instantiation has one subject, named by the instantiation itself: the tests read
// TimerClock/ClockContract.Name/Subject.
inline std::string ClockSubjectName(const ::testing::TestParamInfo<ClockFactory>&)
{
    return "Subject";
}

// Printed as the subject rather than as an address that changes from build to build.
inline void PrintTo(ClockFactory, std::ostream* Out)
{
    *Out << "the clock's subject";
}

} // namespace contract
