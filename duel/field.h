#pragma once

#include <algorithm>
#include <cstdint>

namespace duel {

// The square board, in pixels; columns and rows both run 0 to FieldSize - 1.
inline constexpr std::int32_t FieldSize = 290;
// The invisible column just past the right edge: the side edges join through it.
inline constexpr std::int32_t WrapColumn = FieldSize;

constexpr bool OnField(std::int32_t X, std::int32_t Y)
{
    return X >= 0 && X < FieldSize && Y >= 0 && Y < FieldSize;
}

// A rectangle of field pixels; empty when Width or Height is 0.
struct FieldRect {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;

    constexpr bool Empty() const { return Width <= 0 || Height <= 0; }
    constexpr bool Contains(std::int32_t PX, std::int32_t PY) const
    {
        return PX >= X && PX - X < Width && PY >= Y && PY - Y < Height;
    }
    friend constexpr bool operator==(const FieldRect&, const FieldRect&) = default;
};

inline constexpr FieldRect WholeField{0, 0, FieldSize, FieldSize};

// The part of a box with its top-left corner at (X, Y) that lies on the field. Worked out in
// 64 bits, so a box anywhere an int32 reaches cannot overflow on its way to the edges.
constexpr FieldRect ClipToField(std::int32_t X, std::int32_t Y, std::int64_t Width,
                                std::int64_t Height)
{
    const std::int64_t Left = std::max<std::int64_t>(X, 0);
    const std::int64_t Top = std::max<std::int64_t>(Y, 0);
    const std::int64_t Right = std::min<std::int64_t>(std::int64_t{X} + Width, FieldSize);
    const std::int64_t Bottom = std::min<std::int64_t>(std::int64_t{Y} + Height, FieldSize);
    if (Right <= Left || Bottom <= Top) {
        return {};
    }
    return {static_cast<std::int32_t>(Left), static_cast<std::int32_t>(Top),
            static_cast<std::int32_t>(Right - Left), static_cast<std::int32_t>(Bottom - Top)};
}

} // namespace duel
