#include "duel/duel.h"
#include "duel_fixture.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>
#include <string_view>
#include <vector>

namespace duel {
namespace {

constexpr headless::TextRun GreenWins{ResultTextX, ResultTextY, GreenWinsText};
constexpr headless::TextRun RedWins{ResultTextX, ResultTextY, RedWinsText};
constexpr headless::TextRun Prompt{PromptTextX, PromptTextY, PlayAgainText};

class TickTest : public DuelTest {
protected:
    // Starts a game, then puts the riders where a case needs them.
    void Place(TRider Red, TRider Green)
    {
        Play(" ");
        Game.RedRider = Red;
        Game.GreenRider = Green;
    }

    std::vector<headless::TextRun> Texts() const { return Field.Texts(); }
};

TEST_F(TickTest, HeadOnBothLoseAndRedsResultIsPaintedLast)
{
    Play(" ");
    EXPECT_EQ(TicksUntilEnd(1000), 116);
    EXPECT_EQ(Game.RedRider, (TRider{145, 145, hdDown, 145, 146}));
    EXPECT_EQ(Game.GreenRider, (TRider{145, 145, hdUp, 145, 144}));
    // The meeting pixel lies under the result box, painted after both heads.
    EXPECT_EQ(Field.ReadPixel(145, 145), clWhite);
    EXPECT_EQ(Texts(), (std::vector<headless::TextRun>{GreenWins, Prompt, RedWins, Prompt}));
    // Trails stand where no text box covers them.
    EXPECT_EQ(Field.ReadPixel(145, 30), clRed);
    EXPECT_EQ(Field.ReadPixel(145, 260), clGreen);
}

TEST_F(TickTest, GreenMeetsRedsStartPixelOnTick231)
{
    Play(" <");
    EXPECT_EQ(TicksUntilEnd(1000), 231);
    EXPECT_EQ(Game.GreenRider.AheadY, 29);
    EXPECT_EQ(Game.GreenRider.AheadX, 145);
    EXPECT_EQ(Texts(), (std::vector<headless::TextRun>{RedWins, Prompt}));
}

TEST_F(TickTest, ARiderRunningIntoItsOwnTrailLoses)
{
    // Red: left, down twice, right, then up: onto (145, 30) with its probe on its start pixel.
    Play(" <.v..>.^.");
    EXPECT_FALSE(Clock.Enabled());
    EXPECT_EQ(Texts(), (std::vector<headless::TextRun>{GreenWins, Prompt}));
}

struct GoalCase {
    const char* Name;
    TRider Red, Green;
    int Ticks;
    std::vector<headless::TextRun> Result;
};

// Named in test listings by its name rather than its bytes.
void PrintTo(const GoalCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class GoalTest : public TickTest, public ::testing::WithParamInterface<GoalCase> {};

TEST_P(GoalTest, EndsOnTheTickTheGoalIsReached)
{
    Place(GetParam().Red, GetParam().Green);
    EXPECT_EQ(TicksUntilEnd(1000), GetParam().Ticks);
    EXPECT_EQ(Texts(), GetParam().Result);
}

INSTANTIATE_TEST_SUITE_P(
    Goals, GoalTest,
    ::testing::Values(
        // Green wins on the top row itself, red one row past the bottom.
        GoalCase{"GreenReachesRow0",
                 {20, 100, hdLeft, 0, 0},
                 {200, 5, hdUp, 0, 0},
                 5,
                 {GreenWins, Prompt}},
        GoalCase{"RedReachesRow290",
                 {40, 285, hdDown, 0, 0},
                 {200, 100, hdRight, 0, 0},
                 5,
                 {RedWins, Prompt}},
        // Both goals in one tick: red's result is painted last and stands on top.
        GoalCase{"BothGoals",
                 {40, 285, hdDown, 0, 0},
                 {200, 5, hdUp, 0, 0},
                 5,
                 {GreenWins, Prompt, RedWins, Prompt}}),
    [](const ::testing::TestParamInfo<GoalCase>& Info) { return Info.param.Name; });

// Red's end paints its texts before green's probe is read: green's probe under the result box
// reads white, so only red loses.
TEST_F(TickTest, GreensProbeUnderRedsResultTextDoesNotCount)
{
    Place({110, 150, hdRight, 0, 0}, {130, 150, hdLeft, 0, 0});
    EXPECT_EQ(TicksUntilEnd(1000), 10);
    EXPECT_EQ(Game.RedRider.AheadX, 121);
    EXPECT_EQ(Game.GreenRider.AheadX, 119);
    EXPECT_EQ(Texts(), (std::vector<headless::TextRun>{GreenWins, Prompt}));
}

TEST_F(TickTest, HeadsMeetingFromTheSideBothGoOn)
{
    Place({99, 50, hdRight, 0, 0}, {100, 51, hdUp, 0, 0});
    Play(".");
    EXPECT_EQ(Field.ReadPixel(100, 50), clGreen);
    Play("..");
    EXPECT_TRUE(Clock.Enabled());
    EXPECT_EQ(Game.RedRider.X, 102);
    EXPECT_EQ(Game.GreenRider.Y, 48);
}

TEST_F(TickTest, ATurnAcrossALineBesideTheHeadCrossesIt)
{
    Place({50, 100, hdRight, 0, 0}, {200, 200, hdLeft, 0, 0});
    for (std::int32_t X = 0; X < 100; ++X) {
        Field.PaintPixel(X, 101, clGreen);
    }
    Play("v...");
    EXPECT_TRUE(Clock.Enabled());
    EXPECT_EQ(Game.RedRider.Y, 103);
    EXPECT_EQ(Field.ReadPixel(50, 101), clRed);
}

TEST_F(TickTest, CrossingTheSidesPassesOverTrailsInTheEdgeColumns)
{
    // Green goes out on the right and comes back over red trail in columns 0 and 1; red goes
    // out on the left and comes back over green trail in column 289.
    Place({1, 200, hdLeft, 0, 0}, {289, 100, hdRight, 0, 0});
    Field.PaintPixel(0, 100, clRed);
    Field.PaintPixel(1, 100, clRed);
    Field.PaintPixel(289, 200, clGreen);

    const std::vector<std::int32_t> GreenColumns = {290, 0, 1, 2};
    const std::vector<std::int32_t> RedColumns = {0, 290, 289, 288};
    for (std::size_t I = 0; I < GreenColumns.size(); ++I) {
        Play(".");
        EXPECT_EQ(Game.GreenRider.X, GreenColumns[I]);
        EXPECT_EQ(Game.RedRider.X, RedColumns[I]);
    }
    EXPECT_TRUE(Clock.Enabled());
    EXPECT_EQ(Field.ReadPixel(1, 100), clGreen);
    EXPECT_EQ(Field.ReadPixel(289, 200), clRed);
}

TEST_F(TickTest, TheWrapColumnIsNeverPaintedNorSeen)
{
    Place({0, 10, hdLeft, 0, 0}, {200, 200, hdLeft, 0, 0});
    Play(".");
    EXPECT_EQ(Game.RedRider, (TRider{290, 10, hdLeft, -2, 10}));
    EXPECT_EQ(Field.ReadPixel(289, 10), clWhite);
    Play(".");
    EXPECT_EQ(Game.RedRider, (TRider{289, 10, hdLeft, 288, 10}));
    EXPECT_EQ(Field.ReadPixel(289, 10), clRed);
}

TEST_F(TickTest, RidersLeavingThroughTheirStartSidesGoOnUnseen)
{
    Play(" ");
    Game.RedRider.Heading = hdUp; // already heading away: steering cannot reverse it
    Game.GreenRider.Heading = hdDown;
    Play("2000");
    EXPECT_TRUE(Clock.Enabled());
    EXPECT_EQ(Game.RedRider.Y, 29 - 2000);
    EXPECT_EQ(Game.GreenRider.Y, 261 + 2000);
    EXPECT_TRUE(Texts().empty());
}

// Positions far off the field wrap around as two's complement: a rider steered away for weeks
// is defined behaviour (the sanitizer build checks).
TEST_F(TickTest, PositionsWrapAroundTheIntegerRange)
{
    constexpr std::int32_t Max32 = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t Min32 = std::numeric_limits<std::int32_t>::min();
    Place({5, Min32 + 1, hdUp, 0, 0}, {7, Max32 - 1, hdDown, 0, 0});
    Play("...");
    EXPECT_EQ(Game.RedRider.Y, Max32 - 1);
    EXPECT_EQ(Game.GreenRider.Y, Min32 + 1);
    EXPECT_TRUE(Clock.Enabled());
    EXPECT_EQ(PaintedPixels(), 2);
}

TEST_F(TickTest, NewHeadingTakesEffectAtTheNextTick)
{
    Play(" .<");
    EXPECT_EQ(Game.RedRider.X, 145);
    EXPECT_EQ(Game.RedRider.Y, 30);
    Play(".");
    EXPECT_EQ(Game.RedRider.X, 144);
    EXPECT_EQ(Game.RedRider.Y, 30);
    EXPECT_EQ(Field.ReadPixel(144, 30), clRed);
}

} // namespace
} // namespace duel
