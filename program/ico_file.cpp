#include "program/ico_file.h"

#include <array>
#include <cstddef>
#include <optional>

namespace program {
namespace {

constexpr std::uint32_t Opaque = 0xFF000000U;

// The classic 16-colour palette of Windows, 0x00RRGGBB; the icon's red is entry 9, its green
// entry 2.
constexpr std::array<std::uint32_t, 16> Palette16{
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// Palette index of a pixel; transparent pixels take entry 0 and are hidden by the mask.
std::optional<std::uint8_t> PaletteIndex(std::uint32_t Pixel)
{
    if ((Pixel & Opaque) == 0) {
        return 0;
    }
    if ((Pixel & Opaque) != Opaque) {
        return std::nullopt;
    }
    for (std::size_t I = 0; I < Palette16.size(); ++I) {
        if (Palette16[I] == (Pixel & ~Opaque)) {
            return static_cast<std::uint8_t>(I);
        }
    }
    return std::nullopt;
}

// Bitmap rows are padded to whole 32-bit words.
constexpr std::size_t RowBytes(std::int32_t Width, std::int32_t BitsPerPixel)
{
    return static_cast<std::size_t>((Width * BitsPerPixel + 31) / 32 * 4);
}

constexpr std::uint32_t IconDirSize = 6;
constexpr std::uint32_t IconDirEntrySize = 16;
constexpr std::uint32_t BitmapInfoHeaderSize = 40;

class LittleEndian {
public:
    explicit LittleEndian(std::vector<std::uint8_t>& Out) : out_(Out) {}
    LittleEndian& U8(std::uint32_t Value)
    {
        out_.push_back(static_cast<std::uint8_t>(Value));
        return *this;
    }
    LittleEndian& U16(std::uint32_t Value) { return U8(Value & 0xFFU).U8(Value >> 8); }
    LittleEndian& U32(std::uint32_t Value) { return U16(Value & 0xFFFFU).U16(Value >> 16); }

private:
    std::vector<std::uint8_t>& out_;
};

} // namespace

std::vector<std::uint8_t> EncodeIco16(std::int32_t Width, std::int32_t Height,
                                      std::span<const std::uint32_t> Argb)
{
    if (Width <= 0 || Height <= 0 || Width > 256 || Height > 256 ||
        Argb.size() != static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height)) {
        return {};
    }
    const std::size_t XorRowBytes = RowBytes(Width, 4);
    const std::size_t AndRowBytes = RowBytes(Width, 1);
    const auto Rows = static_cast<std::size_t>(Height);
    // Colour indices and mask bits, bottom row first as a bitmap stores them.
    std::vector<std::uint8_t> XorBits(XorRowBytes * Rows);
    std::vector<std::uint8_t> AndBits(AndRowBytes * Rows);
    for (std::size_t Y = 0; Y < Rows; ++Y) {
        const std::size_t Row = Rows - 1 - Y;
        for (std::size_t X = 0; X < static_cast<std::size_t>(Width); ++X) {
            const std::uint32_t Pixel = Argb[Y * static_cast<std::size_t>(Width) + X];
            const std::optional<std::uint8_t> Index = PaletteIndex(Pixel);
            if (!Index) {
                return {};
            }
            // Two pixels a byte, the left one in the high nibble.
            XorBits[Row * XorRowBytes + X / 2] |=
                static_cast<std::uint8_t>(X % 2 == 0 ? *Index << 4 : *Index);
            if ((Pixel & Opaque) == 0) {
                AndBits[Row * AndRowBytes + X / 8] |= static_cast<std::uint8_t>(0x80U >> (X % 8));
            }
        }
    }

    const auto BitsBytes = static_cast<std::uint32_t>(XorBits.size() + AndBits.size());
    const auto PaletteBytes = static_cast<std::uint32_t>(Palette16.size() * 4);
    const std::uint32_t ImageBytes = BitmapInfoHeaderSize + PaletteBytes + BitsBytes;
    const auto W = static_cast<std::uint32_t>(Width);
    const auto H = static_cast<std::uint32_t>(Height);

    std::vector<std::uint8_t> Ico;
    Ico.reserve(IconDirSize + IconDirEntrySize + ImageBytes);
    LittleEndian Out(Ico);
    // ICONDIR: reserved, type 1 (icon), one image.
    Out.U16(0).U16(1).U16(1);
    // ICONDIRENTRY: 256 is stored as 0.
    Out.U8(W % 256)
        .U8(H % 256)
        .U8(16)
        .U8(0)
        .U16(1)
        .U16(4)
        .U32(ImageBytes)
        .U32(IconDirSize + IconDirEntrySize);
    // BITMAPINFOHEADER: the height counts the colour bitmap and the mask together.
    Out.U32(BitmapInfoHeaderSize).U32(W).U32(2 * H).U16(1).U16(4).U32(0).U32(BitsBytes);
    Out.U32(0).U32(0).U32(0).U32(0);
    for (const std::uint32_t Colour : Palette16) {
        // RGBQUAD: blue, green, red, reserved.
        Out.U8(Colour & 0xFFU).U8((Colour >> 8) & 0xFFU).U8((Colour >> 16) & 0xFFU).U8(0);
    }
    Ico.insert(Ico.end(), XorBits.begin(), XorBits.end());
    Ico.insert(Ico.end(), AndBits.begin(), AndBits.end());
    return Ico;
}

} // namespace program
