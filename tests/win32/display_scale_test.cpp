/*
 * Checks that a screen's DPI over 96 rounds to a whole factor, at least 1.
 */
#include "win32/display_scale.h"

#include <gtest/gtest.h>

namespace {

TEST(WholeScaleFactor, RoundsTheScreensScaleToAWholeFactor)
{
    struct Case {
        int Dpi;
        int Factor;
    };
    // 143/96 is 1.49, giving 1; 144/96 is 1.5, giving 2.
    for (const Case C : {Case{96, 1}, Case{72, 1}, Case{0, 1}, Case{120, 1}, Case{143, 1},
                         Case{144, 2}, Case{192, 2}, Case{240, 3}, Case{288, 3}}) {
        EXPECT_EQ(win32::WholeScaleFactor(C.Dpi), C.Factor) << C.Dpi << " dpi";
    }
}

} // namespace
