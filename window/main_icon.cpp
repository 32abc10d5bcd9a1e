#include "window/main_icon.h"

#include <QDataStream>
#include <QIODevice>
#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace {

struct Corner {
    int X;
    int Y;
};

// Each corner is joined to the next by a straight horizontal or vertical run.
constexpr std::array RedCorners{Corner{7, 8},  Corner{12, 8},  Corner{12, 14}, Corner{7, 14},
                                Corner{7, 23}, Corner{15, 23}, Corner{15, 31}};
constexpr std::array GreenCorners{Corner{14, 2},  Corner{14, 13}, Corner{25, 13}, Corner{25, 18},
                                  Corner{13, 18}, Corner{13, 21}, Corner{23, 21}, Corner{23, 28}};

// Every run is straight: consecutive corners share a row or a column.
template <std::size_t N> constexpr bool AllRunsStraight(const std::array<Corner, N>& Corners)
{
    for (std::size_t I = 1; I < N; ++I) {
        if (Corners[I - 1].X != Corners[I].X && Corners[I - 1].Y != Corners[I].Y) {
            return false;
        }
    }
    return true;
}
static_assert(AllRunsStraight(RedCorners) && AllRunsStraight(GreenCorners));

constexpr QRgb IconRed = qRgb(255, 0, 0);
constexpr QRgb IconGreen = qRgb(0, 128, 0);
constexpr QRgb Transparent = qRgba(0, 0, 0, 0);

void DrawPolyline(QImage& Image, std::span<const Corner> Corners, QRgb Colour)
{
    Image.setPixel(Corners.front().X, Corners.front().Y, Colour);
    for (std::size_t I = 1; I < Corners.size(); ++I) {
        const Corner From = Corners[I - 1];
        const Corner To = Corners[I];
        const int StepX = (To.X > From.X) - (To.X < From.X);
        const int StepY = (To.Y > From.Y) - (To.Y < From.Y);
        for (Corner At = From; At.X != To.X || At.Y != To.Y;) {
            At.X += StepX;
            At.Y += StepY;
            Image.setPixel(At.X, At.Y, Colour);
        }
    }
}

// The classic 16-colour palette of Windows; the icon's red is entry 9, its green entry 2.
constexpr std::array<QRgb, 16> Palette16{
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};

// Palette index of a pixel; transparent pixels take entry 0 and are hidden by the mask.
std::optional<std::uint8_t> PaletteIndex(QRgb Pixel)
{
    if (qAlpha(Pixel) == 0) {
        return 0;
    }
    for (std::size_t I = 0; I < Palette16.size(); ++I) {
        if (Palette16[I] == Pixel) {
            return static_cast<std::uint8_t>(I);
        }
    }
    return std::nullopt;
}

// Bitmap rows are padded to whole 32-bit words.
constexpr int RowBytes(int Width, int BitsPerPixel)
{
    return (Width * BitsPerPixel + 31) / 32 * 4;
}

constexpr int IconDirSize = 6;
constexpr int IconDirEntrySize = 16;
constexpr int BitmapInfoHeaderSize = 40;

} // namespace

QImage MakeMainIcon()
{
    QImage Icon(MainIconSize, MainIconSize, QImage::Format_ARGB32);
    Icon.fill(Transparent);
    DrawPolyline(Icon, RedCorners, IconRed);
    DrawPolyline(Icon, GreenCorners, IconGreen);
    return Icon;
}

QByteArray EncodeIco16(const QImage& Image)
{
    if (Image.isNull() || Image.width() > 256 || Image.height() > 256) {
        return {};
    }
    const QImage Argb = Image.convertToFormat(QImage::Format_ARGB32);
    const int Width = Argb.width();
    const int Height = Argb.height();
    const int XorRowBytes = RowBytes(Width, 4);
    const int AndRowBytes = RowBytes(Width, 1);
    const int XorBytes = XorRowBytes * Height;
    const int AndBytes = AndRowBytes * Height;

    // Colour indices and mask bits, bottom row first as a bitmap stores them.
    QByteArray XorBits(XorBytes, '\0');
    QByteArray AndBits(AndBytes, '\0');
    for (int Y = 0; Y < Height; ++Y) {
        const int Row = Height - 1 - Y;
        for (int X = 0; X < Width; ++X) {
            const QRgb Pixel = Argb.pixel(X, Y);
            const std::optional<std::uint8_t> Index = PaletteIndex(Pixel);
            if (!Index) {
                return {};
            }
            // Two pixels a byte, the left one in the high nibble.
            char& Pair = XorBits[Row * XorRowBytes + X / 2];
            Pair = static_cast<char>(Pair | (X % 2 == 0 ? *Index << 4 : *Index));
            if (qAlpha(Pixel) == 0) {
                char& Bits = AndBits[Row * AndRowBytes + X / 8];
                Bits = static_cast<char>(Bits | (0x80 >> (X % 8)));
            }
        }
    }

    const int PaletteBytes = static_cast<int>(Palette16.size()) * 4;
    const int ImageBytes = BitmapInfoHeaderSize + PaletteBytes + XorBytes + AndBytes;

    QByteArray Ico;
    QDataStream Out(&Ico, QIODevice::WriteOnly);
    Out.setByteOrder(QDataStream::LittleEndian);
    // ICONDIR: reserved, type 1 (icon), one image.
    Out << quint16{0} << quint16{1} << quint16{1};
    // ICONDIRENTRY: 256 is stored as 0.
    Out << static_cast<quint8>(Width % 256) << static_cast<quint8>(Height % 256) << quint8{16}
        << quint8{0} << quint16{1} << quint16{4} << static_cast<quint32>(ImageBytes)
        << quint32{IconDirSize + IconDirEntrySize};
    // BITMAPINFOHEADER: the height counts the colour bitmap and the mask together.
    Out << quint32{BitmapInfoHeaderSize} << static_cast<qint32>(Width)
        << static_cast<qint32>(2 * Height) << quint16{1} << quint16{4} << quint32{0}
        << static_cast<quint32>(XorBytes + AndBytes) << qint32{0} << qint32{0} << quint32{0}
        << quint32{0};
    for (const QRgb Colour : Palette16) {
        Out << static_cast<quint8>(qBlue(Colour)) << static_cast<quint8>(qGreen(Colour))
            << static_cast<quint8>(qRed(Colour)) << quint8{0};
    }
    Out.writeRawData(XorBits.constData(), XorBytes);
    Out.writeRawData(AndBits.constData(), AndBytes);
    return Ico;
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
            Scaled.setPixel(X, Y, Argb.pixel(X / Factor, Y / Factor));
        }
    }
    return Scaled;
}
