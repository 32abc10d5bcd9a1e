#pragma once

#include "program/main_icon.h"

#include <QByteArray>
#include <QImage>

inline constexpr int MainIconSize = program::MainIconSize;

// The program's icon as an image (Format_ARGB32): the window icon and the desktop's PNGs.
QImage MakeMainIcon();

// The .ico of an image (see program::EncodeIco16); empty when it cannot be encoded.
QByteArray EncodeIco16(const QImage& Image);

// Image enlarged Factor times with hard edges: every pixel becomes a Factor-by-Factor block of
// its own colour, never a blend. A Factor below 1 gives a null image.
QImage ScaleByWholeFactor(const QImage& Image, int Factor);
