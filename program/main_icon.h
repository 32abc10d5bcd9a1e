#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// The program's icon, MAINICON: 32 by 32, transparent but for a red and a green line one pixel
// wide. Every front end and every icon file is made from this one description.
namespace program {

inline constexpr std::int32_t MainIconSize = 32;

struct IconCorner {
    std::int32_t X;
    std::int32_t Y;
};

// Each corner is joined to the next by a straight horizontal or vertical run.
inline constexpr std::array RedIconCorners{IconCorner{7, 8},  IconCorner{12, 8}, IconCorner{12, 14},
                                           IconCorner{7, 14}, IconCorner{7, 23}, IconCorner{15, 23},
                                           IconCorner{15, 31}};
inline constexpr std::array GreenIconCorners{
    IconCorner{14, 2},  IconCorner{14, 13}, IconCorner{25, 13}, IconCorner{25, 18},
    IconCorner{13, 18}, IconCorner{13, 21}, IconCorner{23, 21}, IconCorner{23, 28}};

// 0x00RRGGBB of the two lines.
inline constexpr std::uint32_t IconRedRgb = 0xFF0000;
inline constexpr std::uint32_t IconGreenRgb = 0x008000;

enum class IconPixel : std::uint8_t { Transparent, Red, Green };
using IconRaster = std::array<std::array<IconPixel, MainIconSize>, MainIconSize>; // [row][column]

constexpr bool AllRunsStraight(std::span<const IconCorner> Corners)
{
    for (std::size_t I = 1; I < Corners.size(); ++I) {
        if (Corners[I - 1].X != Corners[I].X && Corners[I - 1].Y != Corners[I].Y) {
            return false;
        }
    }
    return true;
}
static_assert(AllRunsStraight(RedIconCorners) && AllRunsStraight(GreenIconCorners));

constexpr void DrawIconLine(IconRaster& Raster, std::span<const IconCorner> Corners,
                            IconPixel Colour)
{
    IconCorner At = Corners.front();
    Raster[static_cast<std::size_t>(At.Y)][static_cast<std::size_t>(At.X)] = Colour;
    for (const IconCorner To : Corners.subspan(1)) {
        const std::int32_t StepX = (To.X > At.X) - (To.X < At.X);
        const std::int32_t StepY = (To.Y > At.Y) - (To.Y < At.Y);
        while (At.X != To.X || At.Y != To.Y) {
            At.X += StepX;
            At.Y += StepY;
            Raster[static_cast<std::size_t>(At.Y)][static_cast<std::size_t>(At.X)] = Colour;
        }
    }
}

// The icon's pixels; where the lines cross, green is drawn last.
constexpr IconRaster MainIconRaster()
{
    IconRaster Raster{};
    DrawIconLine(Raster, RedIconCorners, IconPixel::Red);
    DrawIconLine(Raster, GreenIconCorners, IconPixel::Green);
    return Raster;
}

// The icon as 0xAARRGGBB pixels, row by row: the lines opaque, the rest fully transparent.
using IconArgb = std::array<std::uint32_t, std::size_t{MainIconSize} * MainIconSize>;

constexpr IconArgb MainIconArgb()
{
    constexpr std::uint32_t Opaque = 0xFF000000U;
    const IconRaster Raster = MainIconRaster();
    IconArgb Argb{};
    std::size_t At = 0;
    for (const auto& Row : Raster) {
        for (const IconPixel Pixel : Row) {
            Argb[At++] = Pixel == IconPixel::Red     ? Opaque | IconRedRgb
                         : Pixel == IconPixel::Green ? Opaque | IconGreenRgb
                                                     : 0;
        }
    }
    return Argb;
}

} // namespace program
