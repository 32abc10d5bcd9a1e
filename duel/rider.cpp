/*
 * Moves a rider one pixel along its heading and sets its probe one pixel further. Only X wraps; Y
 * runs on past the field.
 */
#include "duel/rider.h"

#include "duel/colors.h"

namespace duel {

void MoveRider(TRider& Rider)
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
        // From column 0, X becomes -1 and the probe -2; X then wraps to 290 while the probe stays
        // outside.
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
