#pragma once

#include "duel/tick_clock.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

// What every clock must do (see duel/tick_clock.h), written once. Each implementation adds a
// small subject and instantiates the suite with a factory for it:
//   INSTANTIATE_TEST_SUITE_P(TimerClock, ClockContract,
//                            ::testing::Values(&Make<TimerClockSubject, ClockUnderTest>),
//                            ClockSubjectName);   (Make: subjects.h)
namespace contract {

// What a refused timer says: the program's own words, as the error box shows them.
inline constexpr std::string_view NoTimerWords = "Недостаточно доступных таймеров";

// The platform's timer behind a clock, as the clock and form contracts reach it.
class PlatformTimerUnderTest {
public:
    virtual ~PlatformTimerUnderTest() = default;

    // Whether the platform's timer is armed now.
    virtual bool TimerRuns() = 0;
    // From now on the platform refuses the timers the clock asks for, the way it really does
    // (Qt: a timer with no thread; Windows: the timer's window destroyed; the page: its
    // setInterval gives no timer). The headless timer refuses only the next one.
    virtual void RefuseTimers() = 0;
    // The platform gives timers again; false where the refusal cannot be undone (the Windows
    // timer's window is gone for good).
    virtual bool GiveTimersAgain() = 0;
    // What the clock's error says when the platform refuses: the program's words, unless the
    // platform has words of its own (Windows').
    virtual std::string RefusalWords() { return std::string(NoTimerWords); }
};

class ClockUnderTest : public PlatformTimerUnderTest {
public:
    // A fresh clock, as the program makes it.
    virtual duel::TickClock& Clock() = 0;
    // How many times a period has been started afresh on the platform's timer.
    virtual std::uint32_t PeriodStarts() const = 0;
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
