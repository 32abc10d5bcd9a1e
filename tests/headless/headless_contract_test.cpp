// The headless field and clock against the contracts every field and clock meets.
#include "headless/manual_clock.h"
#include "headless/memory_field.h"
#include "subjects.h"

#include <memory>

namespace {

class MemoryFieldSubject final : public contract::FieldUnderTest {
public:
    duel::FieldCanvas& Field() override { return field_; }
    contract::TextBoxSize BoxOf(std::string_view Utf8) override
    {
        return {headless::MemoryField::GlyphWidth * headless::CodePointCount(Utf8),
                headless::MemoryField::LineHeight};
    }
    bool HasScreen() const override { return false; }
    bool DrawsTexts() const override { return false; }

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

} // namespace

namespace contract {

CONTRACT_FIELD_SUBJECT(MemoryField, MemoryFieldSubject);
INSTANTIATE_TEST_SUITE_P(ManualClock, ClockContract,
                         ::testing::Values(&Make<ManualClockSubject, ClockUnderTest>),
                         ClockSubjectName);

} // namespace contract
