#pragma once

#include <QImage>

namespace render {

// The program's icon as an image (Format_ARGB32): the window icon and the desktop's PNGs.
QImage MakeMainIcon();

// Image enlarged Factor times with hard edges: every pixel becomes a Factor-by-Factor block of
// its own colour, never a blend. A Factor below 1 gives a null image.
QImage ScaleByWholeFactor(const QImage& Image, int Factor);

} // namespace render
