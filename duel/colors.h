#pragma once

#include <cstdint>

namespace duel {

// 0x00BBGGRR: red in the lowest byte, as the field stores it.
using TColor = std::uint32_t;

inline constexpr TColor clRed = 0x000000FF;
inline constexpr TColor clGreen = 0x00008000;
inline constexpr TColor clWhite = 0x00FFFFFF;
// What a read outside the field gives; never a trail.
inline constexpr TColor CLR_INVALID = 0xFFFFFFFF;

inline constexpr std::int32_t FieldSize = 290;
// The invisible column just past the right edge: the side edges join through it.
inline constexpr std::int32_t WrapColumn = 290;

// Only the two riders' colours are trails; text, white and "outside" are not.
constexpr bool IsTrail(TColor Color)
{
    return Color == clRed || Color == clGreen;
}

constexpr bool OnField(std::int32_t X, std::int32_t Y)
{
    return X >= 0 && X < FieldSize && Y >= 0 && Y < FieldSize;
}

} // namespace duel
