#pragma once

#include "duel/colors.h"

#include <cstdint>

namespace program {

namespace text_colour_detail {

// X^0.4 for 0 < X <= 1, the fifth root of X^2, by Newton's method (<cmath> is not constexpr).
// From 1 the steps fall steadily towards the root; they end where rounding stops them.
constexpr double PowTwoFifths(double X)
{
    const double Square = X * X;
    double Root = 1.0;
    for (;;) {
        const double Next = (4.0 * Root + Square / (Root * Root * Root * Root)) / 5.0;
        if (!(Next < Root)) {
            return Root;
        }
        Root = Next;
    }
}

// One 8-bit sRGB channel as linear light, 0 to 1.
constexpr double LinearChannel(std::uint32_t Channel)
{
    const double Encoded = static_cast<double>(Channel) / 255.0;
    if (Encoded <= 0.04045) {
        return Encoded / 12.92;
    }
    const double X = (Encoded + 0.055) / 1.055;
    return X * X * PowTwoFifths(X); // X^2.4
}

// How bright a colour looks, from 0 (black) to 1 (white): its relative luminance.
constexpr double RelativeLuminance(duel::TColor Color)
{
    return 0.2126 * LinearChannel(Color & 0xFFU) + 0.7152 * LinearChannel((Color >> 8) & 0xFFU) +
           0.0722 * LinearChannel((Color >> 16) & 0xFFU);
}

} // namespace text_colour_detail

// Texts stand in a white box on the field. They take the theme's text colour while it reads
// on white, that is while its contrast with white is at least 4.5 to 1 (the least usual for
// small text); a light theme colour, as dark themes have, would vanish, so black is used
// instead. A rider's colour is never used, legible or not: text in it would be a wall.
constexpr duel::TColor TextColourOnWhite(duel::TColor ThemeText)
{
    constexpr double LeastContrast = 4.5;
    const double Contrast =
        (1.0 + 0.05) / (text_colour_detail::RelativeLuminance(ThemeText) + 0.05);
    if (duel::IsTrail(ThemeText) || Contrast < LeastContrast) {
        return 0x000000;
    }
    return ThemeText;
}

} // namespace program
