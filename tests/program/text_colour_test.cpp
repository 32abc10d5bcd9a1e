// Which colour the texts are written in on their white box, for the colour schemes a player may
// have: the window-text colour while it reads well on white and is no rider's colour, else
// black.
#include "program/text_colour.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

struct SchemeCase {
    const char* Name;
    duel::TColor WindowText; // 0x00BBGGRR
    duel::TColor Written;
};

void PrintTo(const SchemeCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class LegibleTextColour : public ::testing::TestWithParam<SchemeCase> {};

TEST_P(LegibleTextColour, KeepsWhatReadsWellOnWhite)
{
    EXPECT_EQ(program::LegibleTextColour(GetParam().WindowText), GetParam().Written);
}

INSTANTIATE_TEST_SUITE_P(
    Schemes, LegibleTextColour,
    ::testing::Values(
        SchemeCase{"Black", 0x000000, 0x000000}, SchemeCase{"Navy", 0x800000, 0x800000},
        SchemeCase{"DarkGreyAtTheLimit", 0x767676, 0x767676},
        SchemeCase{"GreyJustBelowTheLimit", 0x777777, 0x000000},
        SchemeCase{"DarkThemeWhite", 0xFFFFFF, 0x000000},
        SchemeCase{"LightGrey", 0xC0C0C0, 0x000000}, SchemeCase{"Yellow", 0x00FFFF, 0x000000},
        // A text in a rider's colour would read back from the field as a wall.
        SchemeCase{"RidersRed", 0x0000FF, 0x000000}, SchemeCase{"RidersGreen", 0x008000, 0x000000},
        SchemeCase{"DarkerGreen", 0x006400, 0x006400}),
    [](const ::testing::TestParamInfo<SchemeCase>& Info) { return std::string(Info.param.Name); });

} // namespace
