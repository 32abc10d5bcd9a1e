#pragma once

#include "clock_contract.h"
#include "field_contract.h"
#include "form_contract.h"
#include "game_contract.h"
#include "program/window_field.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

namespace contract {

// A window's field as the field contract's subject: what it shows is what its change hook
// reports.
template <class WindowFieldType> class WindowFieldSubject : public FieldUnderTest {
public:
    WindowFieldSubject()
    {
        field_.SetChangeHook([this](const duel::FieldRect& Area) { shown_.push_back(Area); });
    }

    duel::FieldCanvas& Field() override { return field_; }
    std::vector<duel::FieldRect> TakeShown() override { return std::exchange(shown_, {}); }

protected:
    WindowFieldType field_;

private:
    std::vector<duel::FieldRect> shown_;
};

// The factory the suites take for a subject class: &Make<MySubject, FieldUnderTest>.
template <class Subject, class UnderTest> std::unique_ptr<UnderTest> Make()
{
    return std::make_unique<Subject>();
}

// A clock on a platform's timer as the clock contract's subject: the clock as the program makes
// it, its timer's starts counted on the way to the platform. A platform's subject adds how its
// platform refuses a timer. Arguments go to the clock.
template <class ClockType> class PlatformClockSubject : public ClockUnderTest {
public:
    template <class... Arguments>
    explicit PlatformClockSubject(Arguments&&... Given) : clock_(std::forward<Arguments>(Given)...)
    {
    }

    duel::TickClock& Clock() override { return clock_; }
    std::uint32_t PeriodStarts() const override { return clock_.Starts; }
    bool TimerRuns() override { return clock_.TimerRuns(); }

protected:
    class CountedClock final : public ClockType {
    public:
        using ClockType::ClockType;

        std::uint32_t Starts = 0;

    private:
        bool StartTimer(std::int32_t Period) override
        {
            const bool Started = ClockType::StartTimer(Period);
            Starts += Started ? 1U : 0U;
            return Started;
        }
    };

    CountedClock clock_;
};

} // namespace contract

// Every field meets the field contract and ends the games of the game contract alike; this runs
// both on one field's subject. Used inside namespace contract.
#define CONTRACT_FIELD_SUBJECT(Name, Subject)                                                      \
    INSTANTIATE_TEST_SUITE_P(Name, FieldContract,                                                  \
                             ::testing::Values(&Make<Subject, FieldUnderTest>), FieldSubjectName); \
    INSTANTIATE_TEST_SUITE_P(                                                                      \
        Name, GameContract,                                                                        \
        ::testing::Combine(::testing::Values(&Make<Subject, FieldUnderTest>), AllGames()),         \
        GameCaseName)

// A field a window shows meets, besides, what such a field must do.
#define CONTRACT_WINDOW_FIELD_SUBJECT(Name, Subject)                                               \
    CONTRACT_FIELD_SUBJECT(Name, Subject);                                                         \
    INSTANTIATE_TEST_SUITE_P(Name, WindowFieldContract,                                            \
                             ::testing::Values(&Make<Subject, FieldUnderTest>), FieldSubjectName)
