#pragma once

#include "duel/colors.h"

#include <cmath>

namespace program {

// Relative luminance of a colour, 0 (black) to 1 (white), as the web's accessibility
// guidelines define it.
inline double RelativeLuminance(duel::TColor Colour)
{
    const auto Linear = [](duel::TColor Channel) {
        const double Value = static_cast<double>(Channel & 0xFFU) / 255.0;
        return Value <= 0.04045 ? Value / 12.92 : std::pow((Value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * Linear(Colour) + 0.7152 * Linear(Colour >> 8) + 0.0722 * Linear(Colour >> 16);
}

// How much a colour stands out from white, 1 (not at all) to 21 (black).
inline double ContrastWithWhite(duel::TColor Colour)
{
    return 1.05 / (RelativeLuminance(Colour) + 0.05);
}

// The system's window-text colour in the default scheme: what a field with no scheme of its
// own writes its texts in.
inline constexpr duel::TColor DefaultWindowText = 0x000000;

// Small text needs at least this contrast to be read with ease.
inline constexpr double LegibleContrast = 4.5;

// The colour the texts are written in on their white box: the system's window-text colour
// while it can be read on white, else black. Never a rider's colour either, which would read
// back from the field as a trail.
inline duel::TColor LegibleTextColour(duel::TColor WindowText)
{
    if (duel::IsTrail(WindowText) || ContrastWithWhite(WindowText) < LegibleContrast) {
        return 0x000000;
    }
    return WindowText;
}

} // namespace program
