/*
 * Drives the duel through its key handler and checks what a key may change: the riders' headings,
 * the clock's interval and starts, the field's pixels and texts. Most tests send short scripts
 * through Play, where a space starts a game and a dot is the one step that ticks, so keys with no
 * dot between them act on the same position. An ended game is reached by ticking until the clock
 * is off.
 */
#include "duel/duel.h"
#include "duel_fixture.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace duel {
namespace {

// These are the eleven keys that KeyFor can produce. A key that the duel starts to act on has to
// be added here too, or the sweep over all codes treats it as one that must do nothing.
constexpr std::uint16_t GameKeys[] = {VK_SPACE, VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN,    VK_A,
                                      VK_D,     VK_S,    VK_W,  VK_ADD,   VK_SUBTRACT};

bool IsGameKey(std::uint16_t Key)
{
    for (const std::uint16_t GameKey : GameKeys) {
        if (Key == GameKey) {
            return true;
        }
    }
    return false;
}

// Every 16-bit code but the game's own keys is ignored, with a game running or not.
TEST_F(DuelTest, OtherKeyCodesDoNothingInAnyState)
{
    // The one slow-down takes the interval from 1 to 2, off its lower limit, so that a stray speed
    // key in either direction would show.
    Play(" -");
    for (const bool Running : {true, false}) {
        // The running pass has to come first: the second pass ends that same game by ticking it,
        // which leaves the interval at 2.
        if (!Running) {
            TicksUntilEnd(1000);
        }
        const TRider Red = Game.RedRider;
        const TRider Green = Game.GreenRider;
        const std::vector<TColor> Before = Pixels();
        const std::vector<headless::TextRun> Texts = Field.Texts();
        const std::uint32_t Starts = Clock.Starts();
        // The counter is wider than a key code, because a 16-bit one would wrap from 0xFFFF to 0
        // and the loop would never end.
        for (std::uint32_t Key = 0; Key <= 0xFFFF; ++Key) {
            if (!IsGameKey(static_cast<std::uint16_t>(Key))) {
                Game.KeyDown(static_cast<std::uint16_t>(Key));
            }
        }
        EXPECT_EQ(Game.RedRider, Red);
        EXPECT_EQ(Game.GreenRider, Green);
        EXPECT_EQ(Clock.Interval(), 2u);
        EXPECT_EQ(Clock.Enabled(), Running);
        EXPECT_EQ(Clock.Starts(), Starts) << "the running period was restarted";
        EXPECT_TRUE(Pixels() == Before) << "the field changed";
        EXPECT_EQ(Field.Texts(), Texts);
    }
}

TEST_F(DuelTest, OnlySpaceActsOnTheTitleScreenAndAfterAnEnd)
{
    // In a running game the closing "+---" would take the interval from 1 to 8; here it must stay
    // 1.
    Play("<^>vawds+---");
    EXPECT_EQ(Game.RedRider, (TRider{0, 0, THeading{0}, 0, 0}));
    EXPECT_EQ(Game.GreenRider, (TRider{0, 0, THeading{0}, 0, 0}));
    EXPECT_EQ(Clock.Interval(), 1u);
    EXPECT_FALSE(Clock.Enabled());

    Play(" ");
    // Left to themselves the riders meet after 116 ticks, so the limit only keeps a game that
    // fails to end from hanging the test.
    TicksUntilEnd(1000);
    const TRider Red = Game.RedRider;
    const TRider Green = Game.GreenRider;
    Play("<^>vawds+---");
    EXPECT_EQ(Game.RedRider, Red);
    EXPECT_EQ(Game.GreenRider, Green);
    EXPECT_EQ(Clock.Interval(), 1u);
}

// One row of the steering table. A key for one rider must leave the other's heading alone, so both
// are given even where one keeps its start value.
struct SteerCase {
    const char* Name;
    const char* Keys; // pressed after Space, no tick between
    THeading Red;
    THeading Green;
};

// GoogleTest finds this overload through the argument's namespace; without it a failing case would
// be listed by its bytes.
void PrintTo(const SteerCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

// DuelTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SteerTest : public DuelTest, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(SteerTest, TurnsUnlessThatReverses)
{
    Play(" ");
    // With "<a>d^w" red goes from down to left, refuses right and then takes up, while green goes
    // from up to left, refuses right and then takes up again.
    Play(GetParam().Keys);
    EXPECT_EQ(Game.RedRider.Heading, GetParam().Red);
    EXPECT_EQ(Game.GreenRider.Heading, GetParam().Green);
    // Steering moves nothing until the next tick.
    EXPECT_EQ(Game.RedRider.X, RedStart.X);
    EXPECT_EQ(Game.RedRider.Y, RedStart.Y);
}

// Red starts heading down, green heading up. Each key is tested against what the key before it
// left: two keys between ticks can turn a rider fully about.
INSTANTIATE_TEST_SUITE_P(
    Keys, SteerTest,
    ::testing::Values(SteerCase{"RedLeft", "<", hdLeft, hdUp},
                      SteerCase{"RedRight", ">", hdRight, hdUp},
                      SteerCase{"RedReverseRefused", "^", hdDown, hdUp},
                      SteerCase{"RedCurrentHeading", "v", hdDown, hdUp},
                      SteerCase{"GreenLeft", "a", hdDown, hdLeft},
                      SteerCase{"GreenRight", "d", hdDown, hdRight},
                      SteerCase{"GreenReverseRefused", "s", hdDown, hdUp},
                      SteerCase{"GreenCurrentHeading", "w", hdDown, hdUp},
                      SteerCase{"RedFullyAbout", "<^", hdUp, hdUp},
                      SteerCase{"RedLeftThenReverse", "<>", hdLeft, hdUp},
                      SteerCase{"GreenFullyAbout", "ds", hdDown, hdDown},
                      SteerCase{"GreenRightThenReverse", "da", hdDown, hdRight},
                      SteerCase{"Mixed", "<a>d^w", hdUp, hdUp}),
    [](const ::testing::TestParamInfo<SteerCase>& Info) { return Info.param.Name; });

TEST_F(DuelTest, TurningFullyAboutRunsIntoTheOwnTrail)
{
    // Three ticks bring red from row 29 to row 32, and the two keys then turn it from down to up
    // on that pixel.
    Play(" ...<^");
    ASSERT_EQ(Game.RedRider.Heading, hdUp);
    Play("."); // back onto (145, 31); the probe (145, 30) is red's own trail
    EXPECT_EQ(Game.RedRider.Y, 31);
    EXPECT_FALSE(Clock.Enabled());
    // One loser leaves two texts, the result and the prompt; four would mean that both riders had
    // lost.
    ASSERT_EQ(Field.Texts().size(), 2u);
    EXPECT_EQ(Field.Texts()[0].Text, GreenWinsText);
}

TEST_F(DuelTest, SpeedKeysHalveAndDoubleWithinLimits)
{
    Play(" ");
    // The limit stands twice at the end of each list: one more key at 1024, or at 1, must change
    // nothing.
    const std::vector<std::uint32_t> Slower = {2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 1024};
    for (const std::uint32_t Expected : Slower) {
        Play("-");
        EXPECT_EQ(Clock.Interval(), Expected);
    }
    const std::vector<std::uint32_t> Faster = {512, 256, 128, 64, 32, 16, 8, 4, 2, 1, 1};
    for (const std::uint32_t Expected : Faster) {
        Play("+");
        EXPECT_EQ(Clock.Interval(), Expected);
    }
}

TEST_F(DuelTest, EachNewIntervalRearmsTheClockButALimitDoesNot)
{
    Play(" ");
    const auto Starts = Clock.Starts();
    Play("+"); // already the fastest
    EXPECT_EQ(Clock.Starts(), Starts);
    // From 1 to 2 and from 2 to 4, each step is a new interval and costs one start.
    Play("--");
    EXPECT_EQ(Clock.Starts(), Starts + 2);
}

// A refused re-arm stops the game where it stands: no ticks, no result, and Space recovers.
TEST_F(DuelTest, ASpeedChangeTheClockCannotTakeStopsTheGameUntilSpace)
{
    Play(" -...");
    const std::vector<TColor> Trails = Pixels();
    Clock.RefuseNextTimer();
    EXPECT_THROW(Game.KeyDown(VK_SUBTRACT), ClockError);
    EXPECT_EQ(Clock.Interval(), 2u);
    EXPECT_FALSE(Clock.Enabled());
    EXPECT_TRUE(Pixels() == Trails) << "the field must keep its trails";
    EXPECT_TRUE(Field.Texts().empty()) << "no result text";
    Play("-<"); // a stopped game takes no steering or speed keys
    EXPECT_EQ(Clock.Interval(), 2u);
    EXPECT_EQ(Game.RedRider.Heading, hdDown);

    // The new game takes up the kept interval of 2, so one slow-down gives 4.
    Play(" -");
    EXPECT_TRUE(Clock.Enabled());
    EXPECT_EQ(Clock.Interval(), 4u);
    EXPECT_EQ(PaintedPixels(), 2);
}

} // namespace
} // namespace duel
