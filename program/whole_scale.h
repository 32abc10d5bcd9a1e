#pragma once

// Every window is drawn at a whole scale factor, so that each field pixel is a hard-edged
// square of screen pixels: a fractional scale would make field pixels of 1 and 2 screen pixels
// in turn, or blur them.
namespace program {

// Far beyond any screen; keeps a scale of any size a whole number that fits an int.
inline constexpr int LargestScaleFactor = 64;

// A screen's scale (1 at 96 pixels an inch) as the nearest whole factor, halves rounded up
// (1.5 gives 2, 1.25 gives 1), and never below 1: 0.5 would lose every other field pixel.
constexpr int WholeScaleFactor(double Scale)
{
    // Written so that NaN, too, gives 1.
    if (!(Scale >= 1.5)) {
        return 1;
    }
    if (Scale >= LargestScaleFactor) {
        return LargestScaleFactor;
    }
    return static_cast<int>(Scale + 0.5);
}

} // namespace program
