#pragma once

#include "program/whole_scale.h"

namespace win32 {

// The screen's pixels an inch at which Windows draws at 100 %, and the stored settings hold.
inline constexpr int BaseDpi = 96;

// The whole factor the window is drawn at on a screen of Dpi pixels an inch: 1 at 96, 2 at 192,
// a fraction rounded to the nearest whole one (144 gives 2, 120 gives 1).
constexpr int WholeScaleFactor(int Dpi)
{
    return program::WholeScaleFactor(static_cast<double>(Dpi) / BaseDpi);
}

} // namespace win32
