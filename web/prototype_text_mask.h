/*
 * Finds a prerendered text by its exact bytes and paints its one-bit mask through the caller's
 * pixel function, cut to the field.
 */
#pragma once

// Stand-in for the toolkit-free text masks until they move out of the window.
#include "duel/field.h"

#include <cstdint>
#include <span>
#include <string_view>

struct TextMaskView {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    const std::uint8_t* Bits = nullptr;

    // Rows fill whole bytes: a width of 10 takes 17 / 8 = 2.
    static constexpr std::int32_t StrideFor(std::int32_t Width) { return (Width + 7) / 8; }
    bool IsSet(std::int32_t X, std::int32_t Y) const
    {
        // The leftmost pixel is the highest bit: X = 10 reads byte 1 shifted by 5. Nothing checks
        // the range here.
        const std::uint8_t Byte = Bits[Y * StrideFor(Width) + X / 8];
        return ((Byte >> (7 - X % 8)) & 1U) != 0;
    }
};

struct PrerenderedText {
    std::string_view Utf8;
    TextMaskView Mask;
};

std::span<const PrerenderedText> PrerenderedTexts();

inline const TextMaskView* FindPrerenderedText(std::string_view Utf8)
{
    for (const PrerenderedText& Text : PrerenderedTexts()) {
        if (Text.Utf8 == Utf8) {
            return &Text.Mask;
        }
    }
    return nullptr;
}

template <class PutPixel>
void PaintTextMask(std::int32_t X, std::int32_t Y, const TextMaskView& Mask, PutPixel Put)
{
    const duel::FieldRect Box = duel::ClipToField(X, Y, Mask.Width, Mask.Height);
    for (std::int32_t Row = Box.Y; Row < Box.Y + Box.Height; ++Row) {
        for (std::int32_t Column = Box.X; Column < Box.X + Box.Width; ++Column) {
            // Put gets the unset pixels too; clipping keeps the mask offsets in range.
            Put(Column, Row, Mask.IsSet(Column - X, Row - Y));
        }
    }
}
