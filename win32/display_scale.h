#pragma once

// The screen's pixels an inch at which Windows draws at 100 %, and the stored settings hold.
inline constexpr int BaseDpi = 96;

// The whole factor the window is drawn at on a screen of Dpi pixels an inch: 1 at 96, 2 at 192,
// a fraction rounded to the nearest whole one (144 gives 2, 120 gives 1). A whole factor keeps
// every field pixel a sharp square of screen pixels, where a fractional one would blur it.
constexpr int WholeScaleFactor(int Dpi)
{
    const int Factor = (Dpi + BaseDpi / 2) / BaseDpi;
    return Factor < 1 ? 1 : Factor;
}
