#include "game_contract.h"

#include "duel/duel.h"
#include "headless/manual_clock.h"

#include <charconv>
#include <cstdio>
#include <string_view>

namespace contract {

// The expected digests were made once on the Linux window's field and are the same on every
// field that shows the program's texts. After a deliberate change of what a game paints, run
// this suite on any such field (ctest --preset debug -R GameContract --output-on-failure): each
// failure prints the digest the field gave, to copy here once the new pixels are checked.
//
// Where the placements below come from:
// - the prompt «Нажми пробел, чтобы начать заново.» covers columns 50 to 275 of rows 245 to
//   257, the result line rows 145 to 157 from column 100;
// - in one tick red's probe is tested first: its end paints the texts before green's probe is
//   read, so a trail under them no longer counts.
constexpr GameCase Games[] = {
    // Red reaches the row below the field.
    {"RedWins", " |r:145,280,D|g:20,200,U|20", false, 0xeab58105047d57d1, true},
    // Green reaches the top row.
    {"GreenWins", " |g:100,10,U|r:200,100,D|20", false, 0xd5d1442d2eae1eca, true},
    // Red turns back into its own trail: green wins.
    {"RedCrashes", " |5|L|3|U|3|R|5", false, 0x769c48e72baae491, true},
    // Green turns back into its own trail: red wins.
    {"GreenCrashes", " |5|a|3|s|3|d|5", false, 0xeab390202b473098, true},
    // The two meet in the middle: both probes see a trail, red's result stands on top.
    {"HeadOn", " |400", false, 0xc3e814b6a29fd81d, true},
    // Green lays a trail at (273, 252..254), then comes back up under it while red crashes in
    // the same tick: red's end paints the prompt over (273, 254) before green's probe reads
    // it, so green wins alone.
    {"GreenProbeUnderThePrompt", " |g:273,251,D|3|r:145,34,U|g:273,256,U|1", false,
     0xecab475b26387566, true},
    // Green's trail along row 250 runs under the prompt when red reaches its goal.
    {"TextOverATrail", " |g:0,250,R|r:280,150,D|200", false, 0xc563c94cf0697b04, true},
    // Green leaves by the left edge and comes back on the right.
    {"WrapsLeft", " |g:3,200,L|12", true, 0x71bb47130ec1b10b, false},
    // Red leaves by the right edge and comes back on the left.
    {"WrapsRight", " |r:286,100,R|12", true, 0x60c097253adf8410, false},
    // Space in the middle of a game: a blank field and both riders at their starts again.
    {"RestartsMidGame", " |30|L|w|10| |5", true, 0x0603e2451044bdf9, false},
    // Space after an end: the texts go with the trails, and the second game ends anew.
    {"TwoGames", " |400| |25|R|d|400", false, 0x37b3a9a521f7098e, true},
    // Turns straight back are refused (red up and green down at the start) and green's left
    // and up at once leave it heading up: the game ends as HeadOn does.
    {"NoReversing", " |10|U|s|30|a|w|D|400", false, 0xc3e814b6a29fd81d, true},
};

namespace {

std::int32_t Number(std::string_view Text)
{
    std::int32_t Value = 0;
    const auto Result = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
    EXPECT_TRUE(Result.ec == std::errc{} && Result.ptr == Text.data() + Text.size())
        << "not a number: " << Text;
    return Value;
}

duel::THeading HeadingOf(char Letter)
{
    switch (Letter) {
    case 'U': return duel::hdUp;
    case 'L': return duel::hdLeft;
    case 'D': return duel::hdDown;
    case 'R': return duel::hdRight;
    }
    ADD_FAILURE() << "no heading " << Letter;
    return duel::hdUp;
}

// r:X,Y,H or g:X,Y,H.
void Place(duel::TRider& Rider, std::string_view Where)
{
    const std::size_t Comma = Where.find(',');
    const std::size_t Second = Where.find(',', Comma + 1);
    ASSERT_TRUE(Comma != std::string_view::npos && Second == Where.size() - 2) << Where;
    Rider.X = Number(Where.substr(0, Comma));
    Rider.Y = Number(Where.substr(Comma + 1, Second - Comma - 1));
    Rider.Heading = HeadingOf(Where.back());
}

std::uint16_t KeyOf(char Letter)
{
    switch (Letter) {
    case ' ': return duel::VK_SPACE;
    case 'L': return duel::VK_LEFT;
    case 'U': return duel::VK_UP;
    case 'R': return duel::VK_RIGHT;
    case 'D': return duel::VK_DOWN;
    case 'w': return duel::VK_W;
    case 'a': return duel::VK_A;
    case 's': return duel::VK_S;
    case 'd': return duel::VK_D;
    case '+': return duel::VK_ADD;
    case '-': return duel::VK_SUBTRACT;
    }
    ADD_FAILURE() << "no key " << Letter;
    return 0;
}

void Play(duel::Duel& Game, const duel::TickClock& Clock, std::string_view Script)
{
    while (!Script.empty()) {
        const std::size_t Bar = Script.find('|');
        const std::string_view Step = Script.substr(0, Bar);
        Script = Bar == std::string_view::npos ? std::string_view{} : Script.substr(Bar + 1);
        if (Step.starts_with("r:") || Step.starts_with("g:")) {
            Place(Step.front() == 'r' ? Game.RedRider : Game.GreenRider, Step.substr(2));
        } else if (!Step.empty() && Step.front() >= '0' && Step.front() <= '9') {
            for (std::int32_t Tick = Number(Step); Tick > 0 && Clock.Enabled(); --Tick) {
                Game.Tick();
            }
        } else {
            for (const char Letter : Step) {
                Game.KeyDown(KeyOf(Letter));
            }
        }
    }
}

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
    if (Case.HasTexts && !Subject->DrawsTexts()) {
        GTEST_SKIP() << "this field draws no glyphs";
    }
    headless::ManualClock Clock;
    duel::Duel Game(Subject->Field(), Clock);
    Play(Game, Clock, Case.Script);

    EXPECT_EQ(Clock.Enabled(), Case.Running);
    const std::uint64_t Digest = FieldDigest(Subject->Field());
    EXPECT_EQ(Hex(Digest), Hex(Case.Digest)) << Case.Name << ": " << Census(Subject->Field());
}

} // namespace contract
