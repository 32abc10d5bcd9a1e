/*
 * Checks how pads are given the two players and how a pad's successive states become key presses.
 * A pad is connected under an identity and addressed from then on by the number Connect returns;
 * Change takes its next state and hands newly pressed keys to a callback, which the tests collect
 * in order. The table drives a single pad as the first player, while the tests after it connect,
 * unplug and reconnect several pads. Each test builds its own Gamepads, so no seat or held button
 * carries over.
 */
#include "duel/key_codes.h"
#include "program/gamepads.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <initializer_list>
#include <vector>

namespace {

using duel::VK_A;
using duel::VK_ADD;
using duel::VK_D;
using duel::VK_DOWN;
using duel::VK_LEFT;
using duel::VK_RIGHT;
using duel::VK_S;
using duel::VK_SPACE;
using duel::VK_SUBTRACT;
using duel::VK_UP;
using duel::VK_W;
using program::Gamepads;
using program::PadState;

// Three models of pad.
constexpr std::uint64_t First = 101;
constexpr std::uint64_t Second = 202;
constexpr std::uint64_t Third = 303;

// The stick stays centred, so keys come from the buttons alone. Buttons(0) lets everything go,
// which must happen before the same button can press again.
PadState Buttons(std::uint16_t Held)
{
    return PadState{Held, 0.0F, 0.0F};
}
// X grows to the right and Y downwards: Stick(0, -0.7F) is a push up.
PadState Stick(float X, float Y)
{
    return PadState{0, X, Y};
}

// Returns the keys of all the states in one list, with no mark between states. What the pad holds
// is kept in Pads, so it carries over from one call to the next.
std::vector<std::uint16_t> Changes(Gamepads& Pads, int Pad, std::initializer_list<PadState> States)
{
    std::vector<std::uint16_t> Keys;
    for (const PadState& State : States) {
        Pads.Change(Pad, State, [&Keys](std::uint16_t Key) { Keys.push_back(Key); });
    }
    return Keys;
}

// A pad's states, one after another, and the keys they press for the first (red) pad.
struct PadCase {
    // Serves as gtest's parameter name: unique within the suite, and only letters, digits or
    // underscores.
    const char* Name;
    std::vector<PadState> States;
    // A state that presses nothing leaves no entry, and one that presses several keys leaves
    // several, so the length need not match States.
    std::vector<std::uint16_t> Keys;
};

class OnePad : public testing::TestWithParam<PadCase> {};

TEST_P(OnePad, PressesTheKeysOfItsPlayer)
{
    Gamepads Pads;
    const int Pad = Pads.Connect(First);
    // The expected keys are the first player's, so the case stops here if the pad has another
    // seat.
    ASSERT_EQ(Pads.PlayerOf(Pad), 0);
    std::vector<std::uint16_t> Keys;
    for (const PadState& State : GetParam().States) {
        Pads.Change(Pad, State, [&Keys](std::uint16_t Key) { Keys.push_back(Key); });
    }
    EXPECT_EQ(Keys, GetParam().Keys);
}

using namespace program;

// In StickPastHalfOncePerPush, -0.6 presses left, and falling back to -0.3 does not end that push,
// so -0.9 adds nothing; only after the centre does -0.9 press again, which makes two keys from six
// states. Near the diagonal the way already held wins: (0.7, 0.75) leans slightly more down than
// right, yet no VK_DOWN comes.
INSTANTIATE_TEST_SUITE_P(
    States, OnePad,
    testing::Values(
        PadCase{"DpadEachWay",
                {Buttons(PadUp), Buttons(0), Buttons(PadLeft), Buttons(0), Buttons(PadDown),
                 Buttons(0), Buttons(PadRight)},
                {VK_UP, VK_LEFT, VK_DOWN, VK_RIGHT}},
        PadCase{
            "HeldIsOnePress", {Buttons(PadLeft), Buttons(PadLeft), Buttons(PadLeft)}, {VK_LEFT}},
        PadCase{"StartAndShoulders",
                {Buttons(PadStart), Buttons(PadSlower), Buttons(PadFaster), Buttons(0),
                 Buttons(PadFaster)},
                {VK_SPACE, VK_SUBTRACT, VK_ADD, VK_ADD}},
        PadCase{"TogetherInButtonOrder",
                {Buttons(PadFaster | PadStart | PadLeft)},
                {VK_LEFT, VK_SPACE, VK_ADD}},
        PadCase{
            "OneMoreButtonOnly", {Buttons(PadLeft), Buttons(PadLeft | PadUp)}, {VK_LEFT, VK_UP}},
        PadCase{"StickPastHalfOncePerPush",
                {Stick(-0.6F, 0), Stick(-1, 0.1F), Stick(-0.3F, 0), Stick(-0.9F, 0), Stick(0, 0),
                 Stick(-0.9F, 0)},
                {VK_LEFT, VK_LEFT}},
        PadCase{"StickWithinTheDeadZoneNothing", {Stick(0.49F, 0.2F), Stick(0.1F, -0.45F)}, {}},
        PadCase{"StickUpIsNegative",
                {Stick(0.1F, -0.7F), Stick(0, 0), Stick(0, 0.7F)},
                {VK_UP, VK_DOWN}},
        PadCase{
            "StickRolledToAnotherWay", {Stick(-0.9F, 0), Stick(-0.2F, -0.9F)}, {VK_LEFT, VK_UP}},
        PadCase{"StickNearTheDiagonalKeepsItsWay",
                {Stick(0.8F, 0.1F), Stick(0.7F, 0.75F), Stick(0.75F, 0.7F), Stick(0.7F, 0.8F)},
                {VK_RIGHT}},
        PadCase{"StickFlickedAcross", {Stick(-0.9F, 0), Stick(0.9F, 0)}, {VK_LEFT, VK_RIGHT}},
        PadCase{"StickAndDpadTogetherOnce", {PadState{PadUp, 0, -0.9F}}, {VK_UP}}),
    [](const testing::TestParamInfo<PadCase>& Info) { return Info.param.Name; });

TEST(Gamepads, FirstPadIsRedSecondGreenThirdNobody)
{
    Gamepads Pads;
    EXPECT_FALSE(Pads.AnyConnected());
    const int Red = Pads.Connect(First);
    const int Green = Pads.Connect(Second);
    const int Nobody = Pads.Connect(Third);
    EXPECT_EQ(Pads.PlayerOf(Red), 0);
    EXPECT_EQ(Pads.PlayerOf(Green), 1);
    EXPECT_EQ(Pads.PlayerOf(Nobody), Gamepads::NoPlayer);
    EXPECT_TRUE(Pads.AnyConnected());
    // Green's pad gives the letter keys. The last state holds two buttons, so three states make
    // four keys.
    EXPECT_EQ(Changes(Pads, Green, {Buttons(PadUp), Stick(-0.9F, 0), Buttons(PadDown | PadRight)}),
              (std::vector<std::uint16_t>{VK_W, VK_A, VK_S, VK_D}));
    // Start works for either player, but not from a pad that has none.
    EXPECT_EQ(Changes(Pads, Nobody, {Buttons(PadStart)}), std::vector<std::uint16_t>{});
}

TEST(Gamepads, UnpluggedPadIsLetGoAndGetsItsPlayerBack)
{
    Gamepads Pads;
    const int Red = Pads.Connect(First);
    const int Green = Pads.Connect(Second);
    // Left is still held when the pad is unplugged, which the last step relies on.
    EXPECT_EQ(Changes(Pads, Red, {Buttons(PadLeft)}), std::vector<std::uint16_t>{VK_LEFT});
    Pads.Disconnect(Red);
    // The old number now belongs to no player, and a state arriving late for it presses nothing.
    EXPECT_EQ(Pads.PlayerOf(Red), Gamepads::NoPlayer);
    EXPECT_EQ(Changes(Pads, Red, {Buttons(PadRight)}), std::vector<std::uint16_t>{});
    // Green's pad goes on.
    EXPECT_EQ(Changes(Pads, Green, {Buttons(PadStart)}), std::vector<std::uint16_t>{VK_SPACE});
    // Back with the button still held: it was let go, so holding it is a new press.
    const int Back = Pads.Connect(First);
    EXPECT_EQ(Pads.PlayerOf(Back), 0);
    EXPECT_EQ(Changes(Pads, Back, {Buttons(PadLeft)}), std::vector<std::uint16_t>{VK_LEFT});
}

// Green's pad stays connected, so red is the only player free for the third pad. When the first
// pad returns, both players are taken and it does not push the newcomer out.
TEST(Gamepads, NewPadTakesAFreePlayerOnlyTheOldPadComesBackToNothing)
{
    Gamepads Pads;
    const int Red = Pads.Connect(First);
    Pads.Connect(Second);
    Pads.Disconnect(Red);
    const int New = Pads.Connect(Third);
    EXPECT_EQ(Pads.PlayerOf(New), 0);
    EXPECT_EQ(Pads.PlayerOf(Pads.Connect(First)), Gamepads::NoPlayer);
    EXPECT_EQ(Pads.PlayerOf(New), 0);
}

TEST(Gamepads, NewPadPrefersAPlayerNoPadLeft)
{
    Gamepads Pads;
    Pads.Disconnect(Pads.Connect(First));
    // Red waits for its pad; the next new pad plays green.
    const int Green = Pads.Connect(Second);
    EXPECT_EQ(Pads.PlayerOf(Green), 1);
    const int Red = Pads.Connect(First);
    EXPECT_EQ(Pads.PlayerOf(Red), 0);
    Pads.Disconnect(Red);
    Pads.Disconnect(Green);
    EXPECT_FALSE(Pads.AnyConnected());
    // Both players are free here and both were left by a pad, so the identity decides: the second
    // pad gets green again, not the lower-numbered red.
    EXPECT_EQ(Pads.PlayerOf(Pads.Connect(Second)), 1);
}

// Pads of one model are told apart by the order they come in: each its own player, the one
// unplugged while its twins stay gets its player back, and one without a player stays
// without when a player is left free.
TEST(Gamepads, PadsAlikeAreToldApartByTheOrderTheyCome)
{
    Gamepads Pads;
    const int One = Pads.Connect(First);
    const int Two = Pads.Connect(First);
    const int Three = Pads.Connect(First);
    EXPECT_EQ(Pads.PlayerOf(One), 0);
    EXPECT_EQ(Pads.PlayerOf(Two), 1);
    EXPECT_EQ(Pads.PlayerOf(Three), Gamepads::NoPlayer);

    Pads.Disconnect(Two);
    // All three pads share one identity; this one gets green because green's pad is the one
    // missing.
    const int TwoBack = Pads.Connect(First);
    EXPECT_EQ(Pads.PlayerOf(TwoBack), 1);
    EXPECT_EQ(Changes(Pads, TwoBack, {Buttons(PadLeft)}), std::vector<std::uint16_t>{VK_A});

    Pads.Disconnect(One);
    // Red has just become free, yet the pad already connected without a player is not moved up to
    // it.
    EXPECT_EQ(Changes(Pads, Three, {Buttons(PadStart)}), std::vector<std::uint16_t>{});
    EXPECT_EQ(Pads.PlayerOf(Pads.Connect(First)), 0);
}

// More pads than the seats follow: the one too many presses nothing, and leaves no trace.
TEST(Gamepads, APadBeyondTheLastIsNoPad)
{
    Gamepads Pads;
    // The identities run upwards from 303, so none repeats and none equals First, which is kept
    // for the pad too many.
    for (std::size_t Pad = 0; Pad < Gamepads::MaxPads; ++Pad) {
        ASSERT_NE(Pads.Connect(Third + Pad), Gamepads::NoPad);
    }
    EXPECT_EQ(Pads.Connect(First), Gamepads::NoPad);
    EXPECT_EQ(Pads.PlayerOf(Gamepads::NoPad), Gamepads::NoPlayer);
    EXPECT_EQ(Changes(Pads, Gamepads::NoPad, {Buttons(PadStart)}), std::vector<std::uint16_t>{});
    Pads.Disconnect(Gamepads::NoPad);
    // Giving up one number makes room, so the identity refused above now connects.
    Pads.Disconnect(0);
    EXPECT_NE(Pads.Connect(First), Gamepads::NoPad);
}

} // namespace
