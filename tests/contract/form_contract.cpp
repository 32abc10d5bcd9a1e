#include "form_contract.h"

#include "duel/duel.h"
#include "game_contract.h"

#include <cstdint>
#include <vector>

namespace contract {
namespace {

// The title screen: «ИГРА ЗОРВЕНИ» and «Нажми пробел, чтобы начать игру.» on a white field, as
// every window paints them from the build's masks (FieldDigest; made on the Linux window).
constexpr std::uint64_t TitleScreenDigest = 0x2d64d300d8eae6dc;

constexpr std::uint16_t VK_Q = 0x51;

// Every key of the game but Space, and a few it has no use for.
constexpr std::uint16_t KeysButSpace[] = {
    duel::VK_LEFT,   duel::VK_UP,     duel::VK_RIGHT, duel::VK_DOWN,     duel::VK_W,
    duel::VK_A,      duel::VK_S,      duel::VK_D,     duel::VK_SUBTRACT, duel::VK_ADD,
    duel::VK_RETURN, duel::VK_ESCAPE, VK_Q,
};

// The box of a refused timer: its words under the program's title, with OK.
ErrorBoxSeen NoTimerBox(FormUnderTest& Form)
{
    return {"Зорвени", Form.RefusalWords(), true};
}

using Pixels = std::vector<duel::TColor>;

Pixels Snapshot(const duel::FieldCanvas& Field)
{
    Pixels All;
    All.reserve(static_cast<std::size_t>(duel::FieldSize) * duel::FieldSize);
    for (std::int32_t Y = 0; Y < duel::FieldSize; ++Y) {
        for (std::int32_t X = 0; X < duel::FieldSize; ++X) {
            All.push_back(Field.ReadPixel(X, Y));
        }
    }
    return All;
}

// A new game's field: white but for the two riders at their starts.
void ExpectStartField(const duel::FieldCanvas& Field)
{
    const Pixels All = Snapshot(Field);
    std::size_t NotWhite = 0;
    for (const duel::TColor Colour : All) {
        NotWhite += Colour != duel::clWhite ? 1 : 0;
    }
    EXPECT_EQ(NotWhite, 2u);
    EXPECT_EQ(Field.ReadPixel(145, 29), duel::clRed);
    EXPECT_EQ(Field.ReadPixel(145, 261), duel::clGreen);
}

// After a refused timer the next Space asks the platform again: a new game once the platform
// gives timers again; where it goes on refusing, another box and the field as it was.
void ExpectTheNextSpaceTriesAgain(FormUnderTest& Form)
{
    const std::uint64_t Before = FieldDigest(Form.Field());
    const bool Given = Form.GiveTimersAgain();
    Form.PressKey(duel::VK_SPACE);
    if (!Given) {
        EXPECT_EQ(Form.TakeErrorBoxes(), std::vector<ErrorBoxSeen>{NoTimerBox(Form)});
        EXPECT_FALSE(Form.Clock().Enabled());
        EXPECT_FALSE(Form.TimerRuns());
        EXPECT_EQ(FieldDigest(Form.Field()), Before);
        return;
    }
    EXPECT_TRUE(Form.TakeErrorBoxes().empty());
    EXPECT_TRUE(Form.Clock().Enabled());
    EXPECT_TRUE(Form.TimerRuns());
    ExpectStartField(Form.Field());
    Form.TimerFires();
    EXPECT_EQ(Form.Game().RedRider.Y, duel::RedStart.Y + 1);
}

} // namespace

TEST_P(FormContract, OpensOnTheTitleScreen)
{
    EXPECT_EQ(FieldDigest(Form->Field()), TitleScreenDigest);
    EXPECT_FALSE(Form->Clock().Enabled());
    EXPECT_EQ(Form->Clock().Interval(), 1u);
    EXPECT_FALSE(Form->TimerRuns());
}

TEST_P(FormContract, EveryKeyButSpaceDoesNothingBeforeTheFirstGame)
{
    const duel::TRider Red = Form->Game().RedRider;
    const duel::TRider Green = Form->Game().GreenRider;
    for (const std::uint16_t Key : KeysButSpace) {
        Form->PressKey(Key);
    }
    EXPECT_EQ(FieldDigest(Form->Field()), TitleScreenDigest);
    EXPECT_FALSE(Form->Clock().Enabled());
    EXPECT_EQ(Form->Clock().Interval(), 1u);
    EXPECT_FALSE(Form->TimerRuns());
    EXPECT_EQ(Form->Game().RedRider, Red);
    EXPECT_EQ(Form->Game().GreenRider, Green);
    EXPECT_TRUE(Form->TakeErrorBoxes().empty());
}

TEST_P(FormContract, ARefusedTimerAtSpaceShowsOneErrorBoxAndTheNextSpaceTriesAgain)
{
    Form->RefuseTimers();
    Form->PressKey(duel::VK_SPACE);
    EXPECT_EQ(Form->TakeErrorBoxes(), std::vector<ErrorBoxSeen>{NoTimerBox(*Form)});
    // The rest of the key was skipped: no game, the title screen stands.
    EXPECT_FALSE(Form->Clock().Enabled());
    EXPECT_FALSE(Form->TimerRuns());
    EXPECT_EQ(FieldDigest(Form->Field()), TitleScreenDigest);

    ExpectTheNextSpaceTriesAgain(*Form);
}

// Keypad minus re-arms the clock at 2 ms; keypad plus after it at 1 ms again.
struct Rearm {
    const char* Name;
    std::vector<std::uint16_t> Before;
    std::uint16_t Refused;
    std::uint32_t Interval;
};

TEST_P(FormContract, ARefusedRearmFromAKeypadKeyFreezesTheGameUntilSpace)
{
    const Rearm Cases[] = {{"minus", {}, duel::VK_SUBTRACT, 1},
                           {"plus after minus", {duel::VK_SUBTRACT}, duel::VK_ADD, 2}};
    for (const Rearm& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // A fresh window for each: a platform may refuse for good.
        Form.reset();
        Form = GetParam()();
        Form->PressKey(duel::VK_SPACE);
        for (const std::uint16_t Key : Case.Before) {
            Form->PressKey(Key);
        }
        for (int Tick = 0; Tick < 5; ++Tick) {
            Form->TimerFires();
        }
        const std::uint64_t Before = FieldDigest(Form->Field());
        const duel::TRider Red = Form->Game().RedRider;

        Form->RefuseTimers();
        Form->PressKey(Case.Refused);
        EXPECT_EQ(Form->TakeErrorBoxes(), std::vector<ErrorBoxSeen>{NoTimerBox(*Form)});
        EXPECT_FALSE(Form->Clock().Enabled());
        EXPECT_FALSE(Form->TimerRuns()) << "nothing ticks";
        EXPECT_EQ(Form->Clock().Interval(), Case.Interval) << "a refused interval is not taken";
        // Steering and speed keys do nothing on the frozen game; no result is painted.
        for (const std::uint16_t Key : KeysButSpace) {
            Form->PressKey(Key);
        }
        EXPECT_TRUE(Form->TakeErrorBoxes().empty());
        EXPECT_FALSE(Form->TimerRuns());
        EXPECT_EQ(Form->Game().RedRider, Red);
        EXPECT_EQ(FieldDigest(Form->Field()), Before);

        ExpectTheNextSpaceTriesAgain(*Form);
    }
}

// Every pixel a tick changes is shown again before the next, the game's end texts too.
TEST_P(FormContract, RepaintsAfterEachTickThatChangedIt)
{
    Form->PressKey(duel::VK_SPACE);
    // Red a few steps from its goal: the game ends within the ticks below, with its texts.
    Form->Game().RedRider = {145, 284, duel::hdDown, 0, 0};
    Form->TakeRepainted();
    Pixels Before = Snapshot(Form->Field());
    int Ticks = 0;
    while (Form->Clock().Enabled() && Ticks < 10) {
        Form->TimerFires();
        ++Ticks;
        const std::vector<duel::FieldRect> Repainted = Form->TakeRepainted();
        const Pixels After = Snapshot(Form->Field());
        std::size_t Changed = 0;
        for (std::int32_t Y = 0; Y < duel::FieldSize; ++Y) {
            for (std::int32_t X = 0; X < duel::FieldSize; ++X) {
                const auto At = static_cast<std::size_t>(Y * duel::FieldSize + X);
                if (After[At] == Before[At]) {
                    continue;
                }
                ++Changed;
                bool Shown = false;
                for (const duel::FieldRect& Area : Repainted) {
                    Shown = Shown || Area.Contains(X, Y);
                }
                ASSERT_TRUE(Shown) << "tick " << Ticks << " changed (" << X << ", " << Y
                                   << ") and did not repaint it";
            }
        }
        EXPECT_GT(Changed, 0u) << "tick " << Ticks;
        Before = After;
    }
    EXPECT_FALSE(Form->Clock().Enabled()) << "the game ended";
    EXPECT_FALSE(Form->TimerRuns());
}

// The headless layer has no window to instantiate it for.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(FormContract);

} // namespace contract
