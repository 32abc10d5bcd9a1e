// The whole factor every window is drawn at, from a screen's or a toolkit's scale.
#include "program/whole_scale.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(WholeScaleFactor, RoundsToTheNearestWholeFactorAndNeverBelowOne)
{
    struct Case {
        double Scale;
        int Factor;
    };
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double Infinity = std::numeric_limits<double>::infinity();
    for (const Case C : {Case{1.0, 1}, Case{1.25, 1}, Case{1.49, 1}, Case{1.5, 2}, Case{1.75, 2},
                         Case{2.0, 2}, Case{2.5, 3}, Case{3.0, 3}, Case{0.5, 1}, Case{0.0, 1},
                         Case{-2.0, 1}, Case{NaN, 1}, Case{1e30, 64}, Case{Infinity, 64}}) {
        EXPECT_EQ(program::WholeScaleFactor(C.Scale), C.Factor) << C.Scale;
    }
}

} // namespace
