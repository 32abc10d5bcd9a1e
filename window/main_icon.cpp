/*
 * Builds the program's icon pixel by pixel, and converts images to 32-bit ARGB before enlarging
 * them or encoding them as .ico bytes.
 */
#include "window/main_icon.h"

#include "program/ico_file.h"
#include "program/main_icon.h"

#include <cstdint>
#include <span>
#include <vector>

QImage MakeMainIcon()
{
    const std::vector<std::uint32_t> Argb = program::MainIconArgb();
    QImage Icon(MainIconSize, MainIconSize, QImage::Format_ARGB32);
    for (int Y = 0; Y < MainIconSize; ++Y) {
        for (int X = 0; X < MainIconSize; ++X) {
            // The pixels lie row by row from the top: X = 3, Y = 2 reads index 2 * MainIconSize +
            // 3.
            Icon.setPixel(X, Y, Argb[static_cast<std::size_t>(Y * MainIconSize + X)]);
        }
    }
    return Icon;
}

QByteArray EncodeIco16(const QImage& Image)
{
    if (Image.isNull()) {
        return {};
    }
    const QImage Argb = Image.convertToFormat(QImage::Format_ARGB32);
    std::vector<std::uint32_t> Pixels;
    Pixels.reserve(static_cast<std::size_t>(Argb.width()) *
                   static_cast<std::size_t>(Argb.height()));
    for (int Y = 0; Y < Argb.height(); ++Y) {
        // In Format_ARGB32 a scan line is an array of QRgb, so this cast relies on the conversion
        // above.
        const auto* Row = reinterpret_cast<const QRgb*>(Argb.constScanLine(Y));
        Pixels.insert(Pixels.end(), Row, Row + Argb.width());
    }
    const std::vector<std::uint8_t> Ico = program::EncodeIco16(Argb.width(), Argb.height(), Pixels);
    return {reinterpret_cast<const char*>(Ico.data()), static_cast<qsizetype>(Ico.size())};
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
            // Integer division finds the source pixel of each block: with Factor 2, X = 4 and X =
            // 5 both read column 2.
            Scaled.setPixel(X, Y, Argb.pixel(X / Factor, Y / Factor));
        }
    }
    return Scaled;
}
