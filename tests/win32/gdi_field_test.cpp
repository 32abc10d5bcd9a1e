// What the Windows field does beyond the field contract: its texts are glyphs of the system's
// font in a readable colour.

#include "win32/gdi_field.h"

#include <gtest/gtest.h>
#include <set>

namespace {

constexpr std::string_view Title = "ИГРА ЗОРВЕНИ";

// The colours inside the box of a text written at (10, 20), and whether anything outside it
// was touched.
struct TextPixels {
    std::set<COLORREF> InBox;
    bool OutsideTouched = false;
};

TextPixels WriteAndRead(GdiField& Field, std::string_view Text)
{
    const SIZE Box = Field.TextBoxSize(Text);
    Field.WriteText(10, 20, Text);
    TextPixels Pixels;
    for (int Y = 0; Y < duel::FieldSize; ++Y) {
        for (int X = 0; X < duel::FieldSize; ++X) {
            const COLORREF Colour = Field.ReadPixel(X, Y);
            if (X >= 10 && X < 10 + Box.cx && Y >= 20 && Y < 20 + Box.cy) {
                Pixels.InBox.insert(Colour);
            } else if (Colour != 0xFFFFFF) {
                Pixels.OutsideTouched = true;
            }
        }
    }
    return Pixels;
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

TEST(GdiField, ATextIsGlyphsInTheWindowTextColourOnWhite)
{
    GdiField Field;
    const SIZE Box = Field.TextBoxSize(Title);
    EXPECT_GT(Box.cx, 50);
    EXPECT_GE(Box.cy, 11);
    const TextPixels Pixels = WriteAndRead(Field, Title);
    // Exactly two colours: no blended edge pixel.
    EXPECT_EQ(Pixels.InBox, (std::set<COLORREF>{GetSysColor(COLOR_WINDOWTEXT), 0xFFFFFF}));
    EXPECT_FALSE(Pixels.OutsideTouched);
}

TEST(GdiField, TextsStayReadableUnderAnyColourScheme)
{
    struct Case {
        COLORREF WindowText;
        COLORREF Drawn;
    };
    // 0x00BBGGRR: white and light grey text would vanish on the white box; a trail colour
    // would read back as a wall; navy and grey #767676 read well enough to keep.
    for (const Case C :
         {Case{0xFFFFFF, 0x000000}, Case{0xC0C0C0, 0x000000}, Case{0x0000FF, 0x000000},
          Case{0x008000, 0x000000}, Case{0x800000, 0x800000}, Case{0x767676, 0x767676}}) {
        const WindowTextColour Scheme(C.WindowText);
        GdiField Field;
        EXPECT_EQ(WriteAndRead(Field, Title).InBox, (std::set<COLORREF>{C.Drawn, 0xFFFFFF}))
            << std::hex << "window text " << C.WindowText;
    }
}

} // namespace
