// The headless field and clock against the contracts every field and clock meets, and the pad
// cases played straight to the shared pad seats: the table checked without a platform.
#include "duel/game.h"
#include "headless/manual_clock.h"
#include "headless/memory_field.h"
#include "pad_contract.h"
#include "program/gamepads.h"
#include "subjects.h"

#include <cstdint>
#include <memory>

namespace {

// Never on a screen, and under no colour scheme.
class MemoryFieldSubject final : public contract::FieldUnderTest {
public:
    duel::FieldCanvas& Field() override { return field_; }

private:
    headless::MemoryField field_;
};

class ManualClockSubject final : public contract::ClockUnderTest {
public:
    duel::TickClock& Clock() override { return clock_; }
    std::uint32_t PeriodStarts() const override { return clock_.Starts(); }
    bool TimerRuns() override { return clock_.TimerRuns(); }
    void RefuseTimers() override { clock_.RefuseNextTimer(); }
    // The refusal was the next timer's alone.
    bool GiveTimersAgain() override { return true; }

private:
    headless::ManualClock clock_;
};

// Pads with no platform between them and the seats: pad N is known by N.
class SeatsSubject final : public contract::PadsUnderTest {
public:
    void Plug(int Pad) override { pads_.Connect(Identity(Pad)); }
    void Unplug(int Pad) override { pads_.Disconnect(Identity(Pad)); }
    void Hold(int Pad, const program::PadState& State) override
    {
        pads_.Change(Identity(Pad), State, [this](std::uint16_t Key) { game_.KeyDown(Key); });
    }
    const duel::Duel& Game() override { return game_; }
    const duel::TickClock& Clock() override { return clock_; }

private:
    static std::uint64_t Identity(int Pad) { return static_cast<std::uint64_t>(Pad); }

    headless::MemoryField field_;
    headless::ManualClock clock_;
    duel::Duel game_{field_, clock_};
    program::Gamepads pads_;
};

} // namespace

namespace contract {

CONTRACT_FIELD_SUBJECT(MemoryField, MemoryFieldSubject);
INSTANTIATE_TEST_SUITE_P(ManualClock, ClockContract,
                         ::testing::Values(&Make<ManualClockSubject, ClockUnderTest>),
                         ClockSubjectName);
INSTANTIATE_TEST_SUITE_P(Seats, PadContract,
                         ::testing::Combine(::testing::Values(&Make<SeatsSubject, PadsUnderTest>),
                                            AllPadCases()),
                         PadCaseName);

} // namespace contract
