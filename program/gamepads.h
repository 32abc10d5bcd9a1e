#pragma once

#include "duel/key_codes.h"

#include <array>
#include <cstdint>
#include <cstdlib>

// Gamepads as players' keys, the same for every front end: each window reads its platform's pads
// into a PadState and hands each change to Gamepads, which presses the keys the player's keyboard
// would. The pads go through the same path to the rules as the keys.
namespace program {

// A pad's buttons, as each platform's standard layout names them.
enum PadButton : std::uint16_t {
    PadUp = 1U << 0U,
    PadDown = 1U << 1U,
    PadLeft = 1U << 2U,
    PadRight = 1U << 3U,
    PadStart = 1U << 4U,  // Start, and the menu (back, options, select) button
    PadSlower = 1U << 5U, // the left shoulder
    PadFaster = 1U << 6U, // the right shoulder
};

// One pad at one moment: the buttons held, and the left stick from -1 (left, up) to 1 (right,
// down).
struct PadState {
    std::uint16_t Buttons = 0;
    float StickX = 0.0F;
    float StickY = 0.0F;
};

// A stick pushed this far along an axis is a push that way; it ends when the stick is back
// within the dead zone. Another axis takes over only when it leads by the margin, so a stick
// held near a diagonal does not turn the rider back and forth.
inline constexpr float StickPush = 0.5F;
inline constexpr float StickDeadZone = 0.25F;
inline constexpr float StickTakeOver = 0.2F;

enum class Player : std::uint8_t { Red, Green };
inline constexpr std::size_t Players = 2;

// The keys of each player's keyboard a pad stands for, in PadButton's order.
inline constexpr std::array<std::array<std::uint16_t, 7>, Players> PadKeys{{
    {duel::VK_UP, duel::VK_DOWN, duel::VK_LEFT, duel::VK_RIGHT, duel::VK_SPACE, duel::VK_SUBTRACT,
     duel::VK_ADD},
    {duel::VK_W, duel::VK_S, duel::VK_A, duel::VK_D, duel::VK_SPACE, duel::VK_SUBTRACT,
     duel::VK_ADD},
}};

// Where the stick points, as the d-pad button it stands for (0: nowhere), given where it
// pointed before.
constexpr std::uint16_t StickDirection(const PadState& Pad, std::uint16_t Before)
{
    const float X = Pad.StickX < 0 ? -Pad.StickX : Pad.StickX;
    const float Y = Pad.StickY < 0 ? -Pad.StickY : Pad.StickY;
    if (X < StickDeadZone && Y < StickDeadZone) {
        return 0;
    }
    const bool Across = X >= Y;
    const float Main = Across ? X : Y;
    const float Other = Across ? Y : X;
    if (Main < StickPush) {
        return Before;
    }
    const bool BeforeAcross = Before == PadLeft || Before == PadRight;
    if (Before != 0 && BeforeAcross != Across && Main - Other < StickTakeOver) {
        return Before;
    }
    if (Across) {
        return Pad.StickX < 0 ? PadLeft : PadRight;
    }
    return Pad.StickY < 0 ? PadUp : PadDown;
}

// Each pad seat: which pad plays each player, and what it held last.
class Gamepads {
public:
    // No player: the pad connected when both already have one.
    static constexpr int NoPlayer = -1;

    // A pad connected, known by what its platform calls it across unplugging (a device's
    // identity, a slot, a browser's index). A pad gets back the player it had; otherwise the
    // first player with no pad, red before green, and one never taken before one left free.
    int Connect(std::uint64_t Identity)
    {
        int Free = NoPlayer;
        for (std::size_t Seat = 0; Seat < Players; ++Seat) {
            const PadSeat& Here = seats_[Seat];
            if (Here.Remembered && Here.Identity == Identity) {
                seats_[Seat].Connected = true;
                return static_cast<int>(Seat);
            }
            const bool Better =
                Free == NoPlayer ||
                (seats_[static_cast<std::size_t>(Free)].Remembered && !Here.Remembered);
            if (!Here.Connected && Better) {
                Free = static_cast<int>(Seat);
            }
        }
        if (Free != NoPlayer) {
            seats_[static_cast<std::size_t>(Free)] = PadSeat{Identity, 0, 0, true, true};
        }
        return Free;
    }

    // A pad unplugged: its player's keys are let go, and the player waits for it.
    void Disconnect(std::uint64_t Identity)
    {
        PadSeat* Seat = Find(Identity);
        if (Seat != nullptr) {
            Seat->Connected = false;
            Seat->Buttons = 0;
            Seat->Stick = 0;
        }
    }

    // The pad's new state: Press(key) for each key it presses, in PadButton's order. A pad
    // with no player presses nothing.
    template <class KeyPress>
    void Change(std::uint64_t Identity, const PadState& Now, KeyPress&& Press)
    {
        PadSeat* Seat = Find(Identity);
        if (Seat == nullptr) {
            return;
        }
        const std::uint16_t Stick = StickDirection(Now, Seat->Stick);
        const unsigned Pressed =
            (Now.Buttons & ~Seat->Buttons) | (Stick != Seat->Stick ? Stick : 0U);
        Seat->Buttons = Now.Buttons;
        Seat->Stick = Stick;
        const auto& Keys = PadKeys[static_cast<std::size_t>(Seat - seats_.data())];
        for (std::size_t Bit = 0; Bit < Keys.size(); ++Bit) {
            if ((Pressed & (1U << Bit)) != 0) {
                Press(Keys[Bit]);
            }
        }
    }

    // The player a connected pad plays, or NoPlayer.
    int PlayerOf(std::uint64_t Identity) const
    {
        for (std::size_t Seat = 0; Seat < Players; ++Seat) {
            if (seats_[Seat].Connected && seats_[Seat].Identity == Identity) {
                return static_cast<int>(Seat);
            }
        }
        return NoPlayer;
    }

    bool AnyConnected() const { return seats_[0].Connected || seats_[1].Connected; }

private:
    struct PadSeat {
        std::uint64_t Identity = 0;
        std::uint16_t Buttons = 0; // held at the last change
        std::uint16_t Stick = 0;   // where the stick pointed then
        bool Remembered = false;
        bool Connected = false;
    };

    PadSeat* Find(std::uint64_t Identity)
    {
        for (PadSeat& Seat : seats_) {
            if (Seat.Connected && Seat.Identity == Identity) {
                return &Seat;
            }
        }
        return nullptr;
    }

    std::array<PadSeat, Players> seats_{};
};

} // namespace program
