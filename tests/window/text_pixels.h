/*
 * Tallies a rectangle of the field pixel by pixel through ReadPixel, so a test can judge drawing
 * by colour counts.
 */
#pragma once

#include "duel/field_canvas.h"

#include <QRect>
#include <cstdint>

// What a rectangle of the field holds: white, text-black, or anything else.
struct PixelCensus {
    int White = 0;
    int Black = 0;
    int Other = 0;
};

inline PixelCensus CountPixels(const duel::FieldCanvas& Field, const QRect& Area)
{
    PixelCensus Census;
    // QRect's bottom() and right() lie inside the rectangle, hence <=; an empty rectangle leaves
    // all three counts zero.
    for (int Y = Area.top(); Y <= Area.bottom(); ++Y) {
        for (int X = Area.left(); X <= Area.right(); ++X) {
            const duel::TColor Color = Field.ReadPixel(X, Y);
            if (Color == duel::clWhite) {
                ++Census.White;
            } else if (Color == 0) {
                ++Census.Black;
            } else {
                ++Census.Other;
            }
        }
    }
    return Census;
}
