#pragma once

#include "duel/field.h"

#include <cstdint>
#include <span>
#include <string_view>

// A text as every field shows it: a box as wide as the text's advance and as high as a line,
// each pixel text or background. The build renders the program's own texts into masks once,
// so a front end shows them without any font of its own and all of them show the same pixels.
namespace program {

// Rows are packed eight pixels a byte, the leftmost in the high bit, each row starting on a
// new byte.
struct TextMaskView {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    const std::uint8_t* Bits = nullptr;

    static constexpr std::int32_t StrideFor(std::int32_t Width) { return (Width + 7) / 8; }
    constexpr bool IsSet(std::int32_t X, std::int32_t Y) const
    {
        const std::uint8_t Byte = Bits[Y * StrideFor(Width) + X / 8];
        return ((Byte >> (7 - X % 8)) & 1U) != 0;
    }
};

struct PrerenderedText {
    std::string_view Utf8;
    TextMaskView Mask;
};

// The program's own texts as the build rendered them (a generated table).
std::span<const PrerenderedText> PrerenderedTexts();

// Utf8 as the build rendered it if it is one of the program's own texts, else null.
inline const PrerenderedText* FindPrerendered(std::string_view Utf8)
{
    for (const PrerenderedText& Text : PrerenderedTexts()) {
        if (Text.Utf8 == Utf8) {
            return &Text;
        }
    }
    return nullptr;
}

// The mask of Utf8 if it is one of the program's own texts, else null.
inline const TextMaskView* FindPrerenderedText(std::string_view Utf8)
{
    const PrerenderedText* Text = FindPrerendered(Utf8);
    return Text != nullptr ? &Text->Mask : nullptr;
}

// Paints a mask with its top-left corner at (X, Y), cut at the field's edges: calls
// Put(Column, Row, IsText) once for every field pixel of the box, row by row. Returns the
// part of the box on the field.
template <class PutPixel>
duel::FieldRect PaintTextMask(std::int32_t X, std::int32_t Y, const TextMaskView& Mask,
                              PutPixel&& Put)
{
    const duel::FieldRect Box = duel::ClipToField(X, Y, Mask.Width, Mask.Height);
    for (std::int32_t Row = Box.Y; Row < Box.Y + Box.Height; ++Row) {
        for (std::int32_t Column = Box.X; Column < Box.X + Box.Width; ++Column) {
            // Inside the box, so both offsets fit: the subtraction is done in 64 bits.
            const auto MaskX = static_cast<std::int32_t>(std::int64_t{Column} - X);
            const auto MaskY = static_cast<std::int32_t>(std::int64_t{Row} - Y);
            Put(Column, Row, Mask.IsSet(MaskX, MaskY));
        }
    }
    return Box;
}

} // namespace program
