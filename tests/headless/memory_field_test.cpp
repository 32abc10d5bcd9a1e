#include "duel/colors.h"
#include "duel/texts.h"
#include "headless/memory_field.h"
#include "program/title_screen.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace headless {
namespace {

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
    Field.WriteText(program::TitleTextX, program::TitleTextY, program::TitleText);
    Field.NewBlankField();
    EXPECT_EQ(Snapshot(Field),
              std::vector<duel::TColor>(duel::FieldSize * duel::FieldSize, duel::clWhite));
    EXPECT_TRUE(Field.Texts().empty());
}

// The record holds every write of the program's own texts in order, on the field or off it,
// the same text at the same place as often as it came; a text that is not the program's own
// was not written and is not in it.
TEST(MemoryField, RecordsItsOwnTextsInOrderUntilTheNextBlankField)
{
    constexpr std::int32_t Min32 = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t Max32 = std::numeric_limits<std::int32_t>::max();
    const std::vector<TextRun> Written{
        {duel::ResultTextX, duel::ResultTextY, duel::GreenWinsText},
        {duel::PromptTextX, duel::PromptTextY, duel::PlayAgainText},
        {duel::ResultTextX, duel::ResultTextY, duel::RedWinsText},
        {duel::PromptTextX, duel::PromptTextY, duel::PlayAgainText},
        {Max32, Max32, program::TitleText},
        {Min32, 0, program::StartPromptText},
    };
    MemoryField Field;
    for (int Round = 0; Round < 3; ++Round) {
        for (const TextRun& Run : Written) {
            // From a copy that is gone at once: the record must not keep the caller's text.
            Field.WriteText(Run.X, Run.Y, std::string(Run.Text));
            Field.WriteText(Run.X, Run.Y, "first");
        }
        EXPECT_EQ(Field.Texts(), Written);
        Field.NewBlankField();
        EXPECT_TRUE(Field.Texts().empty());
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
