/*
 * Paints pixels and writes texts into an in-memory field, then checks the two records it keeps:
 * the colours, read back one by one or as a whole snapshot, and the list of texts. Writing a text
 * whitens its box, cut off at the field's edges, and adds a run to the list even when no pixel of
 * the box falls inside. NewBlankField empties both records. The last test checks which colour
 * values count as trails.
 */
#include "duel/colors.h"
#include "headless/memory_field.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace headless {
namespace {

constexpr std::int32_t Min32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Max32 = std::numeric_limits<std::int32_t>::max();

// Goes row by row, so pixel (X, Y) lands at index Y * FieldSize + X and two snapshots can be
// compared as plain vectors.
std::vector<duel::TColor> Snapshot(const MemoryField& Field)
{
    std::vector<duel::TColor> Pixels;
    for (std::int32_t Y = 0; Y < duel::FieldSize; ++Y) {
        for (std::int32_t X = 0; X < duel::FieldSize; ++X) {
            Pixels.push_back(Field.ReadPixel(X, Y));
        }
    }
    return Pixels;
}

TEST(MemoryField, NewBlankFieldClearsTrailsTextsAndRecord)
{
    MemoryField Field;
    Field.PaintPixel(3, 3, duel::clRed);
    Field.WriteText(10, 10, "abc");
    Field.NewBlankField();
    EXPECT_EQ(Snapshot(Field),
              std::vector<duel::TColor>(duel::FieldSize * duel::FieldSize, duel::clWhite));
    EXPECT_TRUE(Field.Texts().empty());
}

TEST(MemoryField, TextBoxIsSixPixelsPerCodePointAndThirteenHigh)
{
    MemoryField Field;
    // Fill a region with trail so the box's extent shows as the white it leaves behind.
    for (std::int32_t Y = 0; Y < 40; ++Y) {
        for (std::int32_t X = 0; X < 60; ++X) {
            Field.PaintPixel(X, Y, duel::clRed);
        }
    }
    // The box is 7 * 6 = 42 wide: columns 10..51, rows 20..32. Counting bytes would make it 84
    // wide and whiten the red columns 52..59 as well.
    Field.WriteText(10, 20, "Зелёный"); // 7 code points, 14 bytes
    EXPECT_EQ(CodePointCount("Зелёный"), 7);

    for (std::int32_t Y = 0; Y < 40; ++Y) {
        for (std::int32_t X = 0; X < 60; ++X) {
            const bool InBox = X >= 10 && X < 10 + 42 && Y >= 20 && Y < 20 + 13;
            ASSERT_EQ(Field.ReadPixel(X, Y), InBox ? duel::clWhite : duel::clRed) << X << ", " << Y;
        }
    }
    ASSERT_EQ(Field.Texts().size(), 1u);
    EXPECT_EQ(Field.Texts()[0], (TextRun{10, 20, "Зелёный"}));
}

TEST(MemoryField, TextBoxIsCutOffAtTheEdges)
{
    MemoryField Field;
    Field.PaintPixel(289, 289, duel::clGreen);
    Field.PaintPixel(0, 0, duel::clGreen);
    // One column left of the box that starts at 284, so it has to stay red.
    Field.PaintPixel(283, 280, duel::clRed);
    Field.WriteText(284, 280, "very long text that runs off the field");
    Field.WriteText(-30, -5, "left top"); // 48 wide: covers columns 0..17, rows 0..7
    EXPECT_EQ(Field.ReadPixel(289, 289), duel::clWhite);
    EXPECT_EQ(Field.ReadPixel(283, 280), duel::clRed);
    EXPECT_EQ(Field.ReadPixel(0, 0), duel::clWhite);
    EXPECT_EQ(Field.Texts().size(), 2u);
}

TEST(MemoryField, TextsFarOutsideChangeNothing)
{
    MemoryField Field;
    Field.PaintPixel(0, 0, duel::clRed);
    const auto Before = Snapshot(Field);
    // The box would be 9 * 6 = 54 wide, so a right edge computed as X + 54 in 32 bits would
    // overflow here.
    Field.WriteText(Max32, Max32, "overflow?");
    Field.WriteText(Min32, Min32, "overflow?");
    // Row 0 is on the field, but 6000 pixels from Min32 still end far left of column 0.
    Field.WriteText(Min32, 0, std::string(1000, 'x'));
    EXPECT_EQ(Snapshot(Field), Before);
    EXPECT_EQ(Field.Texts().size(), 3u);
}

TEST(MemoryField, KeepsTextsInOrderUntilTheNextBlankField)
{
    MemoryField Field;
    for (int Round = 0; Round < 3; ++Round) {
        Field.WriteText(1, 2, "first");
        Field.WriteText(3, 4, "второй");
        ASSERT_EQ(Field.Texts().size(), 2u);
        EXPECT_EQ(Field.Texts()[0], (TextRun{1, 2, "first"}));
        EXPECT_EQ(Field.Texts()[1], (TextRun{3, 4, "второй"}));
        // Without this the second round would find four texts, not two.
        Field.NewBlankField();
    }
}

TEST(IsTrail, OnlyTheRidersColoursAreTrails)
{
    EXPECT_TRUE(duel::IsTrail(duel::clRed));
    EXPECT_TRUE(duel::IsTrail(duel::clGreen));
    // Near misses matter here: red with its top byte set, red less one and green plus one show
    // that the whole value is compared.
    for (const duel::TColor Other :
         {duel::clWhite, duel::CLR_INVALID, duel::TColor{0}, duel::TColor{0x00FF0000},
          duel::TColor{0xFF0000FF}, duel::TColor{0x000000FE}, duel::TColor{0x00008001}}) {
        EXPECT_FALSE(duel::IsTrail(Other)) << std::hex << Other;
    }
}

} // namespace
} // namespace headless
