// The Windows field and clock against the contracts every field and clock meets.
#include "clock_contract.h"
#include "field_contract.h"
#include "win32/gdi_field.h"
#include "win32/window_timer.h"

#include <memory>
#include <utility>

namespace {

// Adapts the Windows field and clock to the interfaces the shared contract tests drive. Calls pass
// straight through to the wrapped object, while the field's change hook gathers reported areas in
// a list the tests drain. Factories build each subject on the heap for the suites instantiated at
// the end.
class GdiFieldSubject final : public contract::FieldUnderTest {
public:
    GdiFieldSubject()
    {
        // The hook keeps this, so the subject must stay at one address while its field lives.
        field_.SetChangeHook([this](const duel::FieldRect& Area) { shown_.push_back(Area); });
    }

    duel::FieldCanvas& Field() override { return field_; }
    contract::TextBoxSize BoxOf(std::string_view Utf8) override
    {
        const SIZE Size = field_.TextBoxSize(Utf8);
        return {Size.cx, Size.cy};
    }
    // Leaves the list empty, so a second call returns only later changes.
    std::vector<duel::FieldRect> TakeShown() override { return std::exchange(shown_, {}); }

private:
    GdiField field_;
    std::vector<duel::FieldRect> shown_;
};

class WindowTimerSubject final : public contract::ClockUnderTest {
public:
    duel::TickClock& Clock() override { return clock_; }
    std::uint32_t PeriodStarts() const override { return clock_.Starts(); }
    bool TimerRuns() const override { return clock_.TimerRuns(); }
    void RefuseNextTimer() override { clock_.RefuseNextTimer(); }

private:
    // The tick callback does nothing: these overrides expose only starts and running state.
    WindowTimer clock_{[] {}};
};

std::unique_ptr<contract::FieldUnderTest> MakeGdiField()
{
    return std::make_unique<GdiFieldSubject>();
}

std::unique_ptr<contract::ClockUnderTest> MakeWindowTimer()
{
    return std::make_unique<WindowTimerSubject>();
}

} // namespace

namespace contract {

INSTANTIATE_TEST_SUITE_P(GdiField, FieldContract, ::testing::Values(&MakeGdiField),
                         FieldSubjectName);
INSTANTIATE_TEST_SUITE_P(WindowTimer, ClockContract, ::testing::Values(&MakeWindowTimer),
                         ClockSubjectName);

} // namespace contract
