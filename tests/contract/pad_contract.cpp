/*
 * Plays each case's pad steps in order on a fresh window, then compares whether the clock runs,
 * both headings and the tick interval with the table.
 */
#include "pad_contract.h"

#include <cstdint>

namespace contract {

// Windows without pads link the suites too.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(PadContract);

TEST_P(PadContract, PlaysAsTheTableSays)
{
    const PadCase& Case = std::get<1>(GetParam());
    // Read before the steps, which may change it.
    const std::uint32_t Before = Subject->Clock().Interval();
    for (const PadStep& Step : Case.Steps) {
        switch (Step.What) {
        case PadStep::Kind::Plug: Subject->Plug(Step.Pad); break;
        case PadStep::Kind::Unplug: Subject->Unplug(Step.Pad); break;
        case PadStep::Kind::Hold: Subject->Hold(Step.Pad, Step.State); break;
        }
    }
    EXPECT_EQ(Subject->Clock().Enabled(), Case.Runs);
    EXPECT_EQ(Subject->Game().RedRider.Heading, Case.Red);
    EXPECT_EQ(Subject->Game().GreenRider.Heading, Case.Green);
    // Each step of pace halves or doubles the interval: from 8, Faster 2 expects 2 and Faster -1
    // expects 16. The sign picks the direction because shifting by a negative count is undefined.
    const std::uint32_t Expected =
        Case.Faster >= 0 ? Before >> Case.Faster : Before << -Case.Faster;
    EXPECT_EQ(Subject->Clock().Interval(), Expected);
}

} // namespace contract
