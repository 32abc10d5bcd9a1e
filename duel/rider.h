#pragma once

#include "duel/field.h"

#include <cstdint>

namespace duel {

// 0 is the heading before the first game and moves nothing; so does any other value.
enum THeading : std::int32_t {
    hdUp = 1,
    hdLeft = 2,
    hdDown = 3,
    hdRight = 4,
};

struct TRider {
    std::int32_t X, Y;
    THeading Heading;
    // The probe: the pixel one step beyond the head, set by each move.
    std::int32_t AheadX, AheadY;

    friend constexpr bool operator==(const TRider&, const TRider&) = default;
};

constexpr THeading Opposite(THeading Heading)
{
    switch (Heading) {
    case hdUp: return hdDown;
    case hdDown: return hdUp;
    case hdLeft: return hdRight;
    case hdRight: return hdLeft;
    }
    return Heading;
}

// Two's-complement steps: a rider steered off the field for weeks wraps instead of overflowing.
constexpr std::int32_t StepBy(std::int32_t Value, std::int32_t Delta)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(Value) +
                                     static_cast<std::uint32_t>(Delta));
}

// One step by the rider's heading, with the probe worked out before the side edges wrap.
// Defined here so that the tick inlines it.
constexpr void MoveRider(TRider& Rider)
{
    switch (Rider.Heading) {
    case hdUp:
        Rider.Y = StepBy(Rider.Y, -1);
        Rider.AheadY = StepBy(Rider.Y, -1);
        Rider.AheadX = Rider.X;
        break;
    case hdLeft:
        Rider.X = StepBy(Rider.X, -1);
        Rider.AheadX = StepBy(Rider.X, -1);
        Rider.AheadY = Rider.Y;
        if (Rider.X == -1) {
            Rider.X = WrapColumn;
        }
        break;
    case hdDown:
        Rider.Y = StepBy(Rider.Y, 1);
        Rider.AheadY = StepBy(Rider.Y, 1);
        Rider.AheadX = Rider.X;
        break;
    case hdRight:
        Rider.X = StepBy(Rider.X, 1);
        Rider.AheadX = StepBy(Rider.X, 1);
        Rider.AheadY = Rider.Y;
        if (Rider.X == WrapColumn + 1) {
            Rider.X = 0;
        }
        break;
    }
}

} // namespace duel
