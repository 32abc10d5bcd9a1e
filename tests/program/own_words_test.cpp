// The program's texts, places and settings, checked once against the words and numbers the
// game is defined by, typed out here by hand: a typo in a constant fails here even where every
// other test takes its expectations from that same constant.
#include "duel/field.h"
#include "duel/game.h"
#include "program/form_settings.h"
#include "program/main_icon.h"
#include "program/own_texts.h"

#include <gtest/gtest.h>
#include <string_view>

namespace {

// The texts are views of string literals, which last as long as the program, so nothing is copied
// or left dangling.
struct Written {
    std::string_view Utf8;
    std::int32_t X, Y;
};

TEST(OwnWords, TheFiveTextsAndTheirPlaces)
{
    // Entries are compared by index, so their order counts too. Both results share the place 100,
    // 145.
    constexpr Written Expected[] = {
        {"ИГРА ЗОРВЕНИ", 110, 50},
        {"Нажми пробел, чтобы начать игру.", 50, 245},
        {"Зелёный Выиграл!", 100, 145},
        {"Красный Выиграл!", 100, 145},
        {"Нажми пробел, чтобы начать заново.", 50, 245},
    };
    // Has to stop the test on a mismatch: the loop indexes OwnTexts up to the size of Expected and
    // would run past the end of a shorter table.
    ASSERT_EQ(program::OwnTexts.size(), std::size(Expected));
    for (std::size_t I = 0; I < std::size(Expected); ++I) {
        SCOPED_TRACE(Expected[I].Utf8);
        EXPECT_EQ(program::OwnTexts[I].Utf8, Expected[I].Utf8);
        EXPECT_EQ(program::OwnTexts[I].X, Expected[I].X);
        EXPECT_EQ(program::OwnTexts[I].Y, Expected[I].Y);
    }
}

TEST(OwnWords, TheWindowsStoredSettings)
{
    EXPECT_EQ(program::Caption, "Зорвени");
    EXPECT_EQ(program::StoredLeft, 283);
    EXPECT_EQ(program::StoredTop, 116);
    EXPECT_EQ(program::StoredWidth, 315);
    EXPECT_EQ(program::StoredHeight, 344);
    EXPECT_EQ(program::ImageMargin, 8);
    EXPECT_EQ(program::SheetSize, 298);
}

TEST(OwnWords, TheFieldTheRidersAndTheSpeed)
{
    EXPECT_EQ(duel::FieldSize, 290);
    EXPECT_EQ(duel::WrapColumn, 290);
    // The starts mirror each other: column 145 is half of 290, and 29 + 261 = 290. Each rider is
    // 261 rows from its own goal row.
    EXPECT_EQ(duel::RedStart.X, 145);
    EXPECT_EQ(duel::RedStart.Y, 29);
    EXPECT_EQ(duel::RedStart.Heading, 3);
    EXPECT_EQ(duel::GreenStart.X, 145);
    EXPECT_EQ(duel::GreenStart.Y, 261);
    EXPECT_EQ(duel::GreenStart.Heading, 1);
    // Rows on the field run 0..289, so 290 is one past the last, while 0 is itself a row.
    EXPECT_EQ(duel::RedGoalRow, 290);
    EXPECT_EQ(duel::GreenGoalRow, 0);
    EXPECT_EQ(duel::FastestInterval, 1u);
    EXPECT_EQ(duel::SlowdownLimit, 1000u);
}

TEST(OwnWords, TheIconIsTwoLinesOf102Pixels)
{
    constexpr program::IconRaster Raster = program::MainIconRaster();
    int Lines = 0;
    for (const auto& Row : Raster) {
        for (const program::IconPixel Pixel : Row) {
            // Counts both colours together, so 102 is the total and says nothing about where the
            // pixels lie.
            Lines += Pixel != program::IconPixel::Transparent ? 1 : 0;
        }
    }
    EXPECT_EQ(Lines, 102);
    // Red is the high byte here, unlike in TColor, where it is the low one.
    EXPECT_EQ(program::IconRedRgb, 0xFF0000u);
    EXPECT_EQ(program::IconGreenRgb, 0x008000u);
}

} // namespace
