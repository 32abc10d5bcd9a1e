#include "game_contract.h"

#include "duel/duel.h"
#include "headless/game_script.h"
#include "headless/manual_clock.h"

#include <cstdio>

namespace contract {

// The expected digests were made once on the Linux window's field and are the same on every
// field, the headless one included: all of them write the program's texts from the same masks.
// After a deliberate change of what a game paints, run this suite on any field (ctest --preset
// debug -R GameContract --output-on-failure): each failure prints the digest the field gave, to
// copy here once the new pixels are checked.
//
// Where the placements below come from:
// - the prompt «Нажми пробел, чтобы начать заново.» covers columns 50 to 275 of rows 245 to
//   257, the result line rows 145 to 157 from column 100;
// - in one tick red's probe is tested first: its end paints the texts before green's probe is
//   read, so a trail under them no longer counts.
constexpr GameCase Games[] = {
    // Red reaches the row below the field.
    {"RedWins", " r(145,280,v)g(20,200,^)20", false, 0xeab58105047d57d1},
    // Green reaches the top row.
    {"GreenWins", " g(100,10,^)r(200,100,v)20", false, 0xd5d1442d2eae1eca},
    // Red turns back into its own trail: green wins.
    {"RedCrashes", " 5<3^3>5", false, 0x769c48e72baae491},
    // Green turns back into its own trail: red wins.
    {"GreenCrashes", " 5a3s3d5", false, 0xeab390202b473098},
    // The two meet in the middle: both probes see a trail, red's result stands on top.
    {"HeadOn", " 400", false, 0xc3e814b6a29fd81d},
    // Green lays a trail at (273, 252..254), then comes back up under it while red crashes in
    // the same tick: red's end paints the prompt over (273, 254) before green's probe reads
    // it, so green wins alone.
    {"GreenProbeUnderThePrompt", " g(273,251,v)3r(145,34,^)g(273,256,^)1", false,
     0xecab475b26387566},
    // Green's trail along row 250 runs under the prompt when red reaches its goal.
    {"TextOverATrail", " g(0,250,>)r(280,150,v)200", false, 0xc563c94cf0697b04},
    // Green leaves by the left edge and comes back on the right.
    {"WrapsLeft", " g(3,200,<)12", true, 0x71bb47130ec1b10b},
    // Red leaves by the right edge and comes back on the left.
    {"WrapsRight", " r(286,100,>)12", true, 0x60c097253adf8410},
    // Space in the middle of a game: a blank field and both riders at their starts again.
    {"RestartsMidGame", " 30<w10 5", true, 0x0603e2451044bdf9},
    // Space after an end: the texts go with the trails, and the second game ends anew.
    {"TwoGames", " 400 25>d400", false, 0x37b3a9a521f7098e},
    // Turns straight back are refused (red up and green down at the start) and green's left
    // and up at once leave it heading up: the game ends as HeadOn does.
    {"NoReversing", " 10^s30awv400", false, 0xc3e814b6a29fd81d},
};

namespace {

std::string Hex(std::uint64_t Value)
{
    char Text[19] = {};
    std::snprintf(Text, sizeof Text, "0x%016llx", static_cast<unsigned long long>(Value));
    return Text;
}

// How many pixels of each kind: a hint of what differs when a digest does.
std::string Census(const duel::FieldCanvas& Field)
{
    int White = 0, Red = 0, Green = 0, Other = 0;
    for (std::int32_t Y = 0; Y < duel::FieldSize; ++Y) {
        for (std::int32_t X = 0; X < duel::FieldSize; ++X) {
            switch (Field.ReadPixel(X, Y)) {
            case duel::clWhite: ++White; break;
            case duel::clRed: ++Red; break;
            case duel::clGreen: ++Green; break;
            default: ++Other; break;
            }
        }
    }
    return std::to_string(White) + " white, " + std::to_string(Red) + " red, " +
           std::to_string(Green) + " green, " + std::to_string(Other) + " text";
}

} // namespace

std::uint64_t FieldDigest(const duel::FieldCanvas& Field)
{
    std::uint64_t Hash = 0xcbf29ce484222325ULL;
    for (std::int32_t Y = 0; Y < duel::FieldSize; ++Y) {
        for (std::int32_t X = 0; X < duel::FieldSize; ++X) {
            const duel::TColor Color = Field.ReadPixel(X, Y);
            for (int Byte = 0; Byte < 4; ++Byte) {
                Hash ^= (Color >> (8 * Byte)) & 0xFFU;
                Hash *= 0x100000001b3ULL;
            }
        }
    }
    return Hash;
}

::testing::internal::ParamGenerator<GameCase> AllGames()
{
    return ::testing::ValuesIn(Games);
}

TEST_P(GameContract, LeavesTheSameFinalField)
{
    const GameCase& Case = std::get<1>(GetParam());
    headless::ManualClock Clock;
    duel::Duel Game(Subject->Field(), Clock);
    headless::PlayScript(Game, Clock, Case.Script);

    EXPECT_EQ(Clock.Enabled(), Case.Running);
    const std::uint64_t Digest = FieldDigest(Subject->Field());
    EXPECT_EQ(Hex(Digest), Hex(Case.Digest)) << Case.Name << ": " << Census(Subject->Field());
}

} // namespace contract
