#include "duel/duel.h"
#include "duel_fixture.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>

namespace duel {
namespace {

constexpr std::int32_t Min32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Max32 = std::numeric_limits<std::int32_t>::max();

struct MoveCase {
    const char* Name;
    TRider Before;
    TRider After;
};

void PrintTo(const MoveCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class MoveRiderTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MoveRiderTest, StepsAndSetsTheProbeBeyondTheNewHead)
{
    TRider Rider = GetParam().Before;
    MoveRider(Rider);
    EXPECT_EQ(Rider, GetParam().After);
}

INSTANTIATE_TEST_SUITE_P(
    Headings, MoveRiderTest,
    ::testing::Values(
        MoveCase{"Up", {10, 20, hdUp, 0, 0}, {10, 19, hdUp, 10, 18}},
        MoveCase{"Left", {10, 20, hdLeft, 0, 0}, {9, 20, hdLeft, 8, 20}},
        MoveCase{"Down", {10, 20, hdDown, 0, 0}, {10, 21, hdDown, 10, 22}},
        MoveCase{"Right", {10, 20, hdRight, 0, 0}, {11, 20, hdRight, 12, 20}},
        // No heading yet, or a value that is no heading: nothing moves, the probe stays.
        MoveCase{"None", {10, 20, THeading{0}, 7, 8}, {10, 20, THeading{0}, 7, 8}},
        MoveCase{"Bogus", {10, 20, THeading{5}, 7, 8}, {10, 20, THeading{5}, 7, 8}},
        MoveCase{"Negative", {10, 20, THeading{-1}, 7, 8}, {10, 20, THeading{-1}, 7, 8}},
        // The side edges: a ring of 291 columns whose last one is invisible; the probe is
        // worked out before the wrap.
        MoveCase{"LeftFrom0", {0, 5, hdLeft, 0, 0}, {290, 5, hdLeft, -2, 5}},
        MoveCase{"LeftFrom290", {290, 5, hdLeft, 0, 0}, {289, 5, hdLeft, 288, 5}},
        MoveCase{"RightFrom289", {289, 5, hdRight, 0, 0}, {290, 5, hdRight, 291, 5}},
        MoveCase{"RightFrom290", {290, 5, hdRight, 0, 0}, {0, 5, hdRight, 292, 5}},
        MoveCase{"RightFrom0", {0, 5, hdRight, 0, 0}, {1, 5, hdRight, 2, 5}},
        // Top and bottom do not wrap.
        MoveCase{"UpFrom0", {5, 0, hdUp, 0, 0}, {5, -1, hdUp, 5, -2}},
        MoveCase{"DownFrom289", {5, 289, hdDown, 0, 0}, {5, 290, hdDown, 5, 291}},
        // Far away, positions wrap as two's complement instead of overflowing.
        MoveCase{"DownAtMax", {5, Max32, hdDown, 0, 0}, {5, Min32, hdDown, 5, Min32 + 1}},
        MoveCase{"DownProbeAtMax", {5, Max32 - 1, hdDown, 0, 0}, {5, Max32, hdDown, 5, Min32}},
        MoveCase{"UpAtMin", {5, Min32, hdUp, 0, 0}, {5, Max32, hdUp, 5, Max32 - 1}},
        MoveCase{"LeftAtMin", {Min32, 5, hdLeft, 0, 0}, {Max32, 5, hdLeft, Max32 - 1, 5}},
        MoveCase{"RightAtMax", {Max32, 5, hdRight, 0, 0}, {Min32, 5, hdRight, Min32 + 1, 5}}),
    [](const ::testing::TestParamInfo<MoveCase>& Info) { return Info.param.Name; });

TEST(Opposite, PairsUpAndDownLeftAndRight)
{
    EXPECT_EQ(Opposite(hdUp), hdDown);
    EXPECT_EQ(Opposite(hdDown), hdUp);
    EXPECT_EQ(Opposite(hdLeft), hdRight);
    EXPECT_EQ(Opposite(hdRight), hdLeft);
}

} // namespace
} // namespace duel
