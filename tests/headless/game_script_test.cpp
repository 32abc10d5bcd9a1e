/*
 * Checks the script player that other tests rely on to drive a duel. One table plays readable
 * scripts on a fresh field and clock, then compares both riders, the clock's state and its
 * interval. A second table holds malformed scripts, each of which must throw with the position and
 * cause in its message. A script is therefore judged by the state it leaves or by the error it
 * raises, not by what it paints.
 */
#include "duel/duel.h"
#include "headless/game_script.h"
#include "headless/manual_clock.h"
#include "headless/memory_field.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>
#include <string>

namespace headless {
namespace {

// A script and the whole state expected after it. Riders given as {} are all zeros, as they are
// before a first game starts.
struct ScriptCase {
    const char* Name;
    const char* Script;
    duel::TRider Red, Green;
    bool Running;
    std::uint32_t Interval;
};

// Without this overload GoogleTest would print the struct as raw bytes.
void PrintTo(const ScriptCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class PlaysScript : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(PlaysScript, AsWritten)
{
    MemoryField Field;
    ManualClock Clock;
    duel::Duel Game(Field, Clock);
    PlayScript(Game, Clock, GetParam().Script);
    EXPECT_EQ(Game.RedRider, GetParam().Red);
    EXPECT_EQ(Game.GreenRider, GetParam().Green);
    EXPECT_EQ(Clock.Enabled(), GetParam().Running);
    EXPECT_EQ(Clock.Interval(), GetParam().Interval);
}

constexpr std::int32_t Min32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Max32 = std::numeric_limits<std::int32_t>::max();

// Traces worth knowing: " ..3" runs 2 + 3 = 5 ticks, so red goes from row 29 to 34 and green from
// 261 to 256. " --+-" takes the interval through 2, 4, 2 and 4, with no tick, so the probes are
// still 0. " <.^.>.v." walks red around a square back to (145, 29) while green climbs four rows.
INSTANTIATE_TEST_SUITE_P(
    Steps, PlaysScript,
    ::testing::Values(
        ScriptCase{"Nothing", "", {}, {}, false, 1},
        ScriptCase{"TicksBeforeAGameDoNothing", "..40", {}, {}, false, 1},
        ScriptCase{"SpaceAndTicks",
                   " ..3",
                   {145, 34, duel::hdDown, 145, 35},
                   {145, 256, duel::hdUp, 145, 255},
                   true,
                   1},
        ScriptCase{"SpeedKeys",
                   " --+-",
                   {145, 29, duel::hdDown, 0, 0},
                   {145, 261, duel::hdUp, 0, 0},
                   true,
                   4},
        // Each arrow steers red, and only red.
        ScriptCase{"Arrows",
                   " <.^.>.v.",
                   {145, 29, duel::hdDown, 145, 30},
                   {145, 257, duel::hdUp, 145, 256},
                   true,
                   1},
        ScriptCase{"GreensKeys",
                   " a.w.d.s.",
                   {145, 33, duel::hdDown, 145, 34},
                   {145, 261, duel::hdDown, 145, 262},
                   true,
                   1},
        // A number runs that many ticks, fewer once the game ends: the head-on end is tick 116.
        ScriptCase{"TicksStopAtTheEnd",
                   " 1000",
                   {145, 145, duel::hdDown, 145, 146},
                   {145, 145, duel::hdUp, 145, 144},
                   false,
                   1},
        ScriptCase{"Placements",
                   " r(10,-20,<)g(-2147483648,2147483647,>)",
                   {10, -20, duel::hdLeft, 0, 0},
                   {Min32, Max32, duel::hdRight, 0, 0},
                   true,
                   1},
        ScriptCase{"PlacedThenTicked",
                   " r(200,100,^)g(20,50,v)2",
                   {200, 98, duel::hdUp, 200, 97},
                   {20, 52, duel::hdDown, 20, 53},
                   true,
                   1}),
    [](const ::testing::TestParamInfo<ScriptCase>& Info) { return Info.param.Name; });

// A script that cannot be read says where, rather than playing something else.
TEST(PlayScript, RefusesWhatItCannotRead)
{
    struct Bad {
        const char* Script;
        const char* Where;
    };
    // Positions count from 0: in "r(1,2)" the closing bracket is character 5, where a comma was
    // due. A number out of range is reported at its first digit, as with 2147483648, one more than
    // a 32-bit coordinate holds.
    constexpr Bad Cases[] = {
        {" x", "at 1: no step 'x'"},
        {" L", "at 1: no step 'L'"},
        {"r(1,2)", "at 5: ',' expected"},
        {"r(1,2,x)", "at 6: a heading"},
        {"g(1;2,^)", "at 3: ',' expected"},
        {"r(,2,^)", "at 2: a number expected"},
        {"r(1,2,^", "at 7: ')' expected"},
        {"r1,2,^)", "at 1: '(' expected"},
        {"g(2147483648,0,^)", "at 2: a number expected"},
        {"99999999999", "at 0: a number expected"},
    };
    for (const Bad& Case : Cases) {
        SCOPED_TRACE(Case.Script);
        // Made anew for each script, so that nothing played before a refusal reaches the next one.
        MemoryField Field;
        ManualClock Clock;
        duel::Duel Game(Field, Clock);
        try {
            PlayScript(Game, Clock, Case.Script);
            // Reached only if PlayScript returns without throwing.
            ADD_FAILURE() << "played";
        } catch (const std::invalid_argument& Error) {
            // Looks for a part of the message, so its other wording may change without breaking
            // the test.
            EXPECT_NE(std::string(Error.what()).find(Case.Where), std::string::npos)
                << Error.what();
        }
    }
}

} // namespace
} // namespace headless
