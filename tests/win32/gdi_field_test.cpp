// What the Windows field does beyond the field contract: its texts are the masks the build
// rendered, pixel for pixel, in a readable colour.

#include "program/own_texts.h"
#include "program/text_mask.h"
#include "win32/gdi_field.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr std::string_view Title = "ИГРА ЗОРВЕНИ";

// The first pixel, row by row, that is not what a text written at (X, Y) over a field of
// green leaves: inside the text's box the mask's text pixels in Ink and the rest white, cut
// at the field's edges; outside it the green untouched. Empty when all are right.
std::string FirstWrongPixel(const win32::GdiField& Field, std::int32_t X, std::int32_t Y,
                            const program::TextMaskView& Mask, COLORREF Ink)
{
    for (std::int32_t Row = 0; Row < duel::FieldSize; ++Row) {
        for (std::int32_t Column = 0; Column < duel::FieldSize; ++Column) {
            const std::int64_t MaskX = std::int64_t{Column} - X;
            const std::int64_t MaskY = std::int64_t{Row} - Y;
            COLORREF Expected = duel::clGreen;
            if (MaskX >= 0 && MaskX < Mask.Width && MaskY >= 0 && MaskY < Mask.Height) {
                Expected =
                    Mask.IsSet(static_cast<std::int32_t>(MaskX), static_cast<std::int32_t>(MaskY))
                        ? Ink
                        : duel::clWhite;
            }
            if (Field.ReadPixel(Column, Row) != Expected) {
                std::ostringstream Out;
                Out << "(" << Column << ", " << Row << ") is " << std::hex
                    << Field.ReadPixel(Column, Row) << ", not " << Expected;
                return Out.str();
            }
        }
    }
    return {};
}

void FillGreen(win32::GdiField& Field)
{
    for (std::int32_t Y = 0; Y < duel::FieldSize; ++Y) {
        for (std::int32_t X = 0; X < duel::FieldSize; ++X) {
            Field.PaintPixel(X, Y, duel::clGreen);
        }
    }
}

TEST(GdiField, EachTextIsItsMaskPixelForPixelWhereverItIsCut)
{
    // Black: the window-text colour of the default scheme, as on the Linux window and the page.
    ASSERT_EQ(GetSysColor(COLOR_WINDOWTEXT), 0x000000u) << "this test wants the default scheme";
    struct Place {
        const char* Name;
        std::int32_t X, Y;
    };
    // Cut by the field's edges: 40 columns on the field, 7 rows, and the box's corner 40
    // columns and 7 rows off it.
    constexpr Place Cuts[] = {
        {"PastTheRightEdge", 250, 100},
        {"PastTheBottomRightCorner", 250, 283},
        {"PastTheTopLeftCorner", -40, -7},
    };
    win32::GdiField Field;
    for (const program::PlacedText& Text : program::OwnTexts) {
        const program::TextMaskView* Mask = program::FindPrerenderedText(Text.Utf8);
        ASSERT_NE(Mask, nullptr) << Text.Utf8;
        std::vector<Place> Places{{"AtItsPlace", Text.X, Text.Y}};
        Places.insert(Places.end(), std::begin(Cuts), std::end(Cuts));
        for (const Place& P : Places) {
            FillGreen(Field);
            Field.WriteText(P.X, P.Y, Text.Utf8);
            EXPECT_EQ(FirstWrongPixel(Field, P.X, P.Y, *Mask, 0x000000), "")
                << Text.Utf8 << " " << P.Name;
        }
    }
}

TEST(GdiField, OnlyTheProgramsOwnTextsAreWritten)
{
    win32::GdiField Field;
    FillGreen(Field);
    Field.WriteText(10, 20, "ИГРА");
    const program::TextMaskView Nothing{};
    EXPECT_EQ(FirstWrongPixel(Field, 10, 20, Nothing, 0x000000), "");
}

// Sets the system's window-text colour while it lives, as a colour scheme would.
class WindowTextColour {
public:
    explicit WindowTextColour(COLORREF Colour) : old_(GetSysColor(COLOR_WINDOWTEXT))
    {
        Set(Colour);
    }
    ~WindowTextColour() { Set(old_); }
    WindowTextColour(const WindowTextColour&) = delete;
    WindowTextColour& operator=(const WindowTextColour&) = delete;

private:
    static void Set(COLORREF Colour)
    {
        const INT Element = COLOR_WINDOWTEXT;
        ASSERT_TRUE(SetSysColors(1, &Element, &Colour));
    }
    COLORREF old_;
};

TEST(GdiField, TextsStayReadableUnderAnyColourScheme)
{
    struct Case {
        COLORREF WindowText;
        COLORREF Drawn;
    };
    const program::TextMaskView* Mask = program::FindPrerenderedText(Title);
    ASSERT_NE(Mask, nullptr);
    // 0x00BBGGRR: white and light grey text would vanish on the white box; a trail colour
    // would read back as a wall; navy and grey #767676 read well enough to keep.
    for (const Case C :
         {Case{0xFFFFFF, 0x000000}, Case{0xC0C0C0, 0x000000}, Case{0x0000FF, 0x000000},
          Case{0x008000, 0x000000}, Case{0x800000, 0x800000}, Case{0x767676, 0x767676}}) {
        const WindowTextColour Scheme(C.WindowText);
        win32::GdiField Field;
        FillGreen(Field);
        Field.WriteText(10, 20, Title);
        EXPECT_EQ(FirstWrongPixel(Field, 10, 20, *Mask, C.Drawn), "")
            << std::hex << "window text " << C.WindowText;
    }
}

} // namespace
