/*
 * Checks what Space does to the riders, the field and the clock from the title screen, during a
 * game and after an end. A start puts both riders in place on a field that is blank but for their
 * two pixels, and it keeps the interval. If the clock refuses to start, riders and field must stay
 * as they were.
 */
#include "duel/duel.h"
#include "duel_fixture.h"

#include <gtest/gtest.h>

namespace duel {
namespace {

TEST_F(DuelTest, RidersAreAllZeroBeforeTheFirstGame)
{
    EXPECT_EQ(Game.RedRider, (TRider{0, 0, THeading{0}, 0, 0}));
    EXPECT_EQ(Game.GreenRider, (TRider{0, 0, THeading{0}, 0, 0}));
}

TEST_F(DuelTest, SpaceStartsOnABlankFieldWithExactlyTheTwoStartPixels)
{
    // A stray pixel and a text go straight onto the field, so that the start has something to
    // clear.
    Field.PaintPixel(5, 5, clRed);
    Field.WriteText(110, 50, "ИГРА ЗОРВЕНИ");
    Play(" ");
    EXPECT_TRUE(Clock.Enabled());
    EXPECT_EQ(Clock.Interval(), 1u);
    EXPECT_EQ(Game.RedRider, (TRider{145, 29, hdDown, 0, 0}));
    EXPECT_EQ(Game.GreenRider, (TRider{145, 261, hdUp, 0, 0})); // the probes as they were
    EXPECT_EQ(PaintedPixels(), 2);
    EXPECT_EQ(Field.ReadPixel(145, 29), clRed);
    EXPECT_EQ(Field.ReadPixel(145, 261), clGreen);
    EXPECT_TRUE(Field.Texts().empty());
}

// From a running game and from an ended one, Space starts afresh; the speed stays.
TEST_F(DuelTest, SpaceRestartsFromAnyStateAndKeepsTheInterval)
{
    // Three slow-downs take the interval from 1 through 2 and 4 to 8.
    Play(" ---<a.....");
    ASSERT_EQ(Clock.Interval(), 8u);
    const auto StartsWhileRunning = Clock.Starts();
    Play(" ");
    EXPECT_EQ(Clock.Starts(), StartsWhileRunning) << "a running period must not restart";
    EXPECT_TRUE(AtStart(Game.RedRider, RedStart));
    EXPECT_TRUE(AtStart(Game.GreenRider, GreenStart));
    EXPECT_EQ(PaintedPixels(), 2);

    TicksUntilEnd(1000);
    ASSERT_FALSE(Clock.Enabled());
    Play(" ");
    EXPECT_TRUE(Clock.Enabled());
    EXPECT_EQ(Clock.Interval(), 8u);
    EXPECT_EQ(PaintedPixels(), 2);
    EXPECT_TRUE(Field.Texts().empty());
}

// A new game sets place and heading; each probe keeps its value until the first tick sets it.
TEST_F(DuelTest, SpaceLeavesTheProbesToTheFirstTick)
{
    Play(" <a....");
    // After four ticks to the left the probes are at (140, 29) and (140, 261), values that a
    // restart which reset them could not leave behind.
    const TRider Red = Game.RedRider;
    const TRider Green = Game.GreenRider;
    Play(" ");
    EXPECT_EQ(Game.RedRider, (TRider{145, 29, hdDown, Red.AheadX, Red.AheadY}));
    EXPECT_EQ(Game.GreenRider, (TRider{145, 261, hdUp, Green.AheadX, Green.AheadY}));
    Play(".");
    EXPECT_EQ(Game.RedRider, (TRider{145, 30, hdDown, 145, 31}));
    EXPECT_EQ(Game.GreenRider, (TRider{145, 260, hdUp, 145, 259}));
}

TEST_F(DuelTest, HeldSpaceRestartsOnEveryRepeat)
{
    for (int Repeat = 0; Repeat < 5; ++Repeat) {
        // From the second round on, the five ticks add ten trail pixels to the two start pixels,
        // and the Space must clear them.
        Play("..... ");
        EXPECT_TRUE(AtStart(Game.RedRider, RedStart));
        EXPECT_EQ(PaintedPixels(), 2);
    }
}

TEST_F(DuelTest, AClockThatCannotStartLeavesFieldAndRidersUntouched)
{
    Play(" <.........");
    TicksUntilEnd(1000); // an ended game: trails and texts on the field
    const TRider Red = Game.RedRider;
    const TRider Green = Game.GreenRider;
    const int Painted = PaintedPixels();
    const auto Texts = Field.Texts();

    Clock.RefuseNextTimer();
    // The checks below need the clock to be started before the field is cleared or a rider is
    // moved; otherwise the throw would leave a half-made restart.
    EXPECT_THROW(Game.KeyDown(VK_SPACE), ClockError);
    EXPECT_FALSE(Clock.Enabled());
    EXPECT_EQ(Game.RedRider, Red);
    EXPECT_EQ(Game.GreenRider, Green);
    EXPECT_EQ(PaintedPixels(), Painted);
    EXPECT_EQ(Field.Texts(), Texts);

    Play(" "); // the next Space tries again
    EXPECT_TRUE(Clock.Enabled());
    EXPECT_EQ(PaintedPixels(), 2);
}

} // namespace
} // namespace duel
