#include "duel/colors.h"
#include "duel/game.h"

namespace duel {

void Duel::StartGame()
{
    // The clock first: if it cannot start, nothing else of the game has changed.
    clock_.SetEnabled(true);
    field_.NewBlankField();
    PlaceAtStart(RedRider, RedStart);
    PlaceAtStart(GreenRider, GreenStart);
    field_.PaintPixel(RedRider.X, RedRider.Y, clRed);
    field_.PaintPixel(GreenRider.X, GreenRider.Y, clGreen);
}

void Duel::PlaceAtStart(TRider& Rider, const RiderStart& Start)
{
    Rider.X = Start.X;
    Rider.Y = Start.Y;
    Rider.Heading = Start.Heading;
}

} // namespace duel
