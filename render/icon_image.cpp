/*
 * Builds the icon's QImage from the pixels in program/main_icon.h, and enlarges images by
 * repeating pixels.
 */
#include "render/icon_image.h"

#include "program/main_icon.h"

#include <cstddef>

namespace render {

QImage MakeMainIcon()
{
    constexpr program::IconArgb Argb = program::MainIconArgb();
    constexpr int Size = program::MainIconSize;
    QImage Icon(Size, Size, QImage::Format_ARGB32);
    for (int Y = 0; Y < Size; ++Y) {
        for (int X = 0; X < Size; ++X) {
            // Format_ARGB32 holds 0xAARRGGBB without premultiplied alpha, so the values go in
            // unchanged.
            Icon.setPixel(X, Y, Argb[static_cast<std::size_t>(Y * Size + X)]);
        }
    }
    return Icon;
}

QImage ScaleByWholeFactor(const QImage& Image, int Factor)
{
    if (Factor < 1 || Image.isNull()) {
        return {};
    }
    const QImage Argb = Image.convertToFormat(QImage::Format_ARGB32);
    QImage Scaled(Argb.width() * Factor, Argb.height() * Factor, QImage::Format_ARGB32);
    for (int Y = 0; Y < Scaled.height(); ++Y) {
        for (int X = 0; X < Scaled.width(); ++X) {
            // Whole-number division picks the source pixel: with Factor 3, columns 0 to 2 read
            // column 0 and 3 to 5 read column 1.
            Scaled.setPixel(X, Y, Argb.pixel(X / Factor, Y / Factor));
        }
    }
    return Scaled;
}

} // namespace render
