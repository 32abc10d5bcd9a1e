// Build step: writes one of the web app's icons as a PNG, with no toolkit (the web build has no
// Qt), from the icon's own pixels at a whole factor so that its lines stay as crisp as the
// 32 by 32 icon's.
//   zorveni_app_icon_tool OUTPUT.png SIZE any|maskable|touch
// any: the icon as it is, transparent, SIZE a multiple of 32. maskable: the two lines on white,
// centred, at the largest factor that keeps them inside the circle a platform's mask always
// leaves (four fifths of the side across). touch: the icon on white at the largest factor that
// fits, centred (home screens that show no transparency).

#include "program/main_icon.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <png.h>
#include <vector>

namespace {

struct Placement {
    int Factor;
    int Left; // where the icon's column From.X lands, in output pixels
    int Top;
    program::IconCorner From; // the icon's top-left pixel that is drawn
    program::IconCorner To;   // one past its bottom-right
};

// The smallest rectangle of the icon that holds both lines.
void LinesBounds(program::IconCorner& From, program::IconCorner& To)
{
    From = {program::MainIconSize, program::MainIconSize};
    To = {0, 0};
    const program::IconRaster Raster = program::MainIconRaster();
    for (int Y = 0; Y < program::MainIconSize; ++Y) {
        for (int X = 0; X < program::MainIconSize; ++X) {
            if (Raster[static_cast<std::size_t>(Y)][static_cast<std::size_t>(X)] !=
                program::IconPixel::Transparent) {
                From = {std::min(From.X, X), std::min(From.Y, Y)};
                To = {std::max(To.X, X + 1), std::max(To.Y, Y + 1)};
            }
        }
    }
}

bool Place(const char* Kind, int Size, Placement& At)
{
    constexpr int Whole = program::MainIconSize;
    if (std::strcmp(Kind, "any") == 0 || std::strcmp(Kind, "touch") == 0) {
        if (std::strcmp(Kind, "any") == 0 && Size % Whole != 0) {
            return false; // the icon as it is fills its image, with no margin
        }
        At.Factor = Size / Whole;
        At.From = {0, 0};
        At.To = {Whole, Whole};
        At.Left = At.Top = (Size - Whole * At.Factor) / 2;
        return At.Factor >= 1;
    }
    if (std::strcmp(Kind, "maskable") == 0) {
        LinesBounds(At.From, At.To);
        const double Width = At.To.X - At.From.X;
        const double Height = At.To.Y - At.From.Y;
        // The lines' box, corners and all, within the safe circle of radius 0.4 Size.
        At.Factor = static_cast<int>(std::floor(0.4 * Size / std::hypot(Width / 2, Height / 2)));
        At.Left = (Size - static_cast<int>(Width) * At.Factor) / 2;
        At.Top = (Size - static_cast<int>(Height) * At.Factor) / 2;
        return At.Factor >= 1;
    }
    return false;
}

} // namespace

int main(int Argc, char** Argv)
{
    if (Argc != 4) {
        std::fprintf(stderr, "usage: zorveni_app_icon_tool OUTPUT.png SIZE any|maskable|touch\n");
        return 2;
    }
    const int Size = std::atoi(Argv[2]);
    Placement At{};
    if (Size < 1 || !Place(Argv[3], Size, At)) {
        std::fprintf(stderr, "zorveni_app_icon_tool: no %s icon of %s pixels\n", Argv[3], Argv[2]);
        return 2;
    }
    const bool Opaque = std::strcmp(Argv[3], "any") != 0;
    const int Channels = Opaque ? 3 : 4;
    const program::IconArgb Argb = program::MainIconArgb();
    std::vector<std::uint8_t> Bytes(static_cast<std::size_t>(Size * Size * Channels),
                                    Opaque ? 0xFF : 0);
    for (int Y = At.From.Y; Y < At.To.Y; ++Y) {
        for (int X = At.From.X; X < At.To.X; ++X) {
            const std::uint32_t Pixel =
                Argb[static_cast<std::size_t>(Y * program::MainIconSize + X)];
            if (Pixel == 0) {
                continue;
            }
            const std::uint8_t Rgba[] = {
                static_cast<std::uint8_t>(Pixel >> 16), static_cast<std::uint8_t>(Pixel >> 8),
                static_cast<std::uint8_t>(Pixel), static_cast<std::uint8_t>(Pixel >> 24)};
            for (int Row = 0; Row < At.Factor; ++Row) {
                const int OutY = At.Top + (Y - At.From.Y) * At.Factor + Row;
                for (int Column = 0; Column < At.Factor; ++Column) {
                    const int OutX = At.Left + (X - At.From.X) * At.Factor + Column;
                    std::memcpy(&Bytes[static_cast<std::size_t>((OutY * Size + OutX) * Channels)],
                                Rgba, static_cast<std::size_t>(Channels));
                }
            }
        }
    }
    png_image Image{};
    Image.version = PNG_IMAGE_VERSION;
    Image.width = static_cast<png_uint_32>(Size);
    Image.height = static_cast<png_uint_32>(Size);
    Image.format = Opaque ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;
    if (png_image_write_to_file(&Image, Argv[1], 0, Bytes.data(), 0, nullptr) == 0) {
        std::fprintf(stderr, "zorveni_app_icon_tool: cannot write %s: %s\n", Argv[1],
                     Image.message);
        return 1;
    }
    return 0;
}
