// The Windows clock under the clock contract.

#include "contract/clock_contract.h"
#include "win32/window_timer.h"

namespace contract {
namespace {

class WindowTimerUnderTest final : public ClockUnderTest {
public:
    duel::TickClock& Clock() override { return clock_; }
    std::uint32_t PeriodStarts() const override { return clock_.PeriodStarts(); }
    bool TimerRuns() const override { return clock_.TimerRuns(); }
    void RefuseNextTimer() override { clock_.RefuseNextTimer(); }

private:
    // The tick handler does nothing: through this subject a test sees the clock, its period starts
    // and whether its timer runs, but no ticks.
    WindowTimer clock_{[] {}};
};

std::unique_ptr<ClockUnderTest> MakeSubject()
{
    // A new clock on each call, so no interval or refused timer carries over.
    return std::make_unique<WindowTimerUnderTest>();
}

} // namespace

INSTANTIATE_TEST_SUITE_P(WindowTimer, ClockContract, ::testing::Values(&MakeSubject));

} // namespace contract
