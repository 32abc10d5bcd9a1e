// The headless field and clock against the contracts every field and clock meets, and the pad
// cases played straight to the shared form: the table checked without a platform.
#include "duel/game.h"
#include "headless/manual_clock.h"
#include "headless/memory_field.h"
#include "pad_contract.h"
#include "program/shared_form.h"
#include "subjects.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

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

// Pads with no platform between them and the shared form, whose window is always active: pad
// N is of model N.
class SeatsSubject final : public contract::PadsUnderTest, private program::FormPlatform {
public:
    void Plug(int Pad) override { numbers_.at(Index(Pad)) = form_.Seats.Connect(Index(Pad)); }
    void Unplug(int Pad) override { form_.Seats.Disconnect(numbers_.at(Index(Pad))); }
    void Hold(int Pad, const program::PadState& State) override
    {
        form_.PadRead(numbers_.at(Index(Pad)), State);
    }
    const duel::Duel& Game() override { return form_.Game; }
    const duel::TickClock& Clock() override { return clock_; }

private:
    static std::size_t Index(int Pad) { return static_cast<std::size_t>(Pad); }
    bool IsActive() const override { return true; }
    void ShowErrorBox(std::string_view, std::string_view Message) override
    {
        ADD_FAILURE() << "an error box: " << Message;
    }

    headless::MemoryField field_;
    headless::ManualClock clock_;
    program::SharedForm form_{field_, clock_, *this};
    std::array<int, 3> numbers_{};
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
