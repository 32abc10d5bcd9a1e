#pragma once

#include <QByteArray>
#include <QImage>

// Side of the program's icon in pixels.
inline constexpr int MainIconSize = 32;

// The program's icon: a red and a green line, one pixel wide, on full transparency
// (Format_ARGB32). Window icon, desktop PNG and Windows .ico all come from this image.
QImage MakeMainIcon();

// A Windows .ico holding Image as its only entry: 16 colours (4 bits a pixel, the classic
// 16-colour palette) with a 1-bit transparency mask. A pixel with alpha 0 is transparent; every
// other pixel must be exactly one of the palette's colours. Gives an empty array when the image
// is empty, wider or higher than 256, or holds a colour the palette lacks.
QByteArray EncodeIco16(const QImage& Image);

// Image enlarged Factor times with hard edges: every pixel becomes a Factor-by-Factor block of
// its own colour, never a blend. A Factor below 1 gives a null image.
QImage ScaleByWholeFactor(const QImage& Image, int Factor);
