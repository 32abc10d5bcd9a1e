// The page's field and clock against the contracts every field and clock meets.
#include "clock_contract.h"
#include "field_contract.h"
#include "web/browser_clock.h"
#include "web/canvas_field.h"

#include <memory>
#include <vector>

namespace {

// Owns the field it lends out, so the reference from Field() is good only while the subject lives.
class CanvasFieldSubject final : public contract::FieldUnderTest {
public:
    duel::FieldCanvas& Field() override { return field_; }
    contract::TextBoxSize BoxOf(std::string_view Utf8) override
    {
        const web::CanvasField::Box Box = web::CanvasField::BoxOf(Utf8);
        return {Box.Width, Box.Height};
    }
    // What the page would put on its canvas next.
    std::vector<duel::FieldRect> TakeShown() override
    {
        // Copied before ClearChanged empties the field's list, so a second call with no painting
        // in between returns nothing.
        std::vector<duel::FieldRect> Shown(field_.Changed().begin(), field_.Changed().end());
        field_.ClearChanged();
        return Shown;
    }

private:
    web::CanvasField field_;
};

// Tests drive the clock through TickClock; the starts, the timer's state and its refusal are
// reached through clock_'s concrete type.
class BrowserClockSubject final : public contract::ClockUnderTest {
public:
    duel::TickClock& Clock() override { return clock_; }
    std::uint32_t PeriodStarts() const override { return clock_.Starts(); }
    bool TimerRuns() const override { return clock_.TimerRuns(); }
    void RefuseNextTimer() override { clock_.RefuseNextTimer(); }

private:
    web::BrowserClock clock_;
};

// The suite's parameter is this function's address, not a field, so a test can build a fresh
// subject of its own.
std::unique_ptr<contract::FieldUnderTest> MakeCanvasField()
{
    return std::make_unique<CanvasFieldSubject>();
}

std::unique_ptr<contract::ClockUnderTest> MakeBrowserClock()
{
    return std::make_unique<BrowserClockSubject>();
}

} // namespace

namespace contract {

// Stands inside the namespace because the macro pastes the suite's name into identifiers and
// cannot take a qualified one.
INSTANTIATE_TEST_SUITE_P(CanvasField, FieldContract, ::testing::Values(&MakeCanvasField),
                         FieldSubjectName);
INSTANTIATE_TEST_SUITE_P(BrowserClock, ClockContract, ::testing::Values(&MakeBrowserClock),
                         ClockSubjectName);

} // namespace contract
