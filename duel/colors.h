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

// Only the two riders' colours are trails; text, white and "outside" are not.
constexpr bool IsTrail(TColor Color)
{
    return Color == clRed || Color == clGreen;
}

} // namespace duel
