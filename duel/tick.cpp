#include "duel/colors.h"
#include "duel/game.h"
#include "duel/texts.h"

namespace duel {

void Duel::Tick()
{
    MoveRider(RedRider);
    MoveRider(GreenRider);
    field_.PaintPixel(RedRider.X, RedRider.Y, clRed);
    field_.PaintPixel(GreenRider.X, GreenRider.Y, clGreen);

    // All four tests run every tick, in this order; each end paints its texts before the next
    // test reads the field, so a later result stands on top of an earlier one.
    if (IsTrail(field_.ReadPixel(RedRider.AheadX, RedRider.AheadY))) {
        EndGame(GreenWinsText);
    }
    if (IsTrail(field_.ReadPixel(GreenRider.AheadX, GreenRider.AheadY))) {
        EndGame(RedWinsText);
    }
    if (GreenRider.Y == GreenGoalRow) {
        EndGame(GreenWinsText);
    }
    if (RedRider.Y == RedGoalRow) {
        EndGame(RedWinsText);
    }
}

void Duel::EndGame(std::string_view Text)
{
    clock_.SetEnabled(false);
    field_.WriteText(ResultTextX, ResultTextY, Text);
    field_.WriteText(PromptTextX, PromptTextY, PlayAgainText);
}

} // namespace duel
