#pragma once

#include "duel/key_codes.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <span>

// Gamepads as players' keys, the same for every front end: each window reads its platform's pads
// into a PadState and hands each change to its shared form (shared_form.h), whose seats press
// the keys the player's keyboard would. The pads go through the same path to the rules as the
// keys.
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

// A platform's button, as a bit of its own reading, and the pad's button it is.
struct PlatformButton {
    std::uint32_t Bit;
    PadButton Pad;
};

// The pad's buttons held, from a platform's reading of its buttons (a bit each) through its
// table; a button no table names does nothing.
constexpr std::uint16_t PadButtonsHeld(std::uint32_t Held, std::span<const PlatformButton> Table)
{
    std::uint16_t Buttons = 0;
    for (const PlatformButton& Button : Table) {
        if ((Held & Button.Bit) != 0) {
            Buttons |= Button.Pad;
        }
    }
    return Buttons;
}

// A stick's axis as the platforms read it, a signed 16-bit count, from -1 to 1 (the count's
// one extra negative step is -1 too).
constexpr float StickAxis(std::int16_t Count)
{
    const float Axis = static_cast<float>(Count) / 32767.0F;
    return Axis < -1.0F ? -1.0F : Axis;
}

// Each pad seat: which pad plays each player, and what it held last; and every pad connected,
// player or not, so that pads alike are told apart.
class Gamepads {
public:
    // No player: the pad connected when both already have one.
    static constexpr int NoPlayer = -1;
    // No pad: one connected while MaxPads are; it presses nothing.
    static constexpr int NoPad = -1;
    // More pads at once than a couch holds, and than XInput's slots and a browser's.
    static constexpr std::size_t MaxPads = 16;

    // A pad connected, known by its model: what its platform tells of it that stays the same
    // across unplugging (make and model, a serial number where it has one, an XInput slot).
    // Pads alike in all of that are told apart by the order they come in: each takes the
    // lowest number among its model's that no connected pad holds, so the one unplugged and
    // plugged in again while its twin stays gets its own back. A pad gets back the player it
    // had; otherwise the first player with no pad, red before green, and one never taken
    // before one left free. Returns the pad's number for the calls below, or NoPad.
    int Connect(std::uint64_t Model)
    {
        std::uint32_t Twin = 0;
        while (Holds(Model, Twin)) {
            ++Twin;
        }
        int Pad = NoPad;
        for (std::size_t Slot = 0; Slot < MaxPads && Pad == NoPad; ++Slot) {
            if (!pads_[Slot].Here) {
                Pad = static_cast<int>(Slot);
            }
        }
        if (Pad == NoPad) {
            return NoPad;
        }
        pads_[static_cast<std::size_t>(Pad)] = {Model, Twin, true};
        int Free = NoPlayer;
        for (std::size_t Seat = 0; Seat < Players; ++Seat) {
            const PadSeat& Here = seats_[Seat];
            if (Here.Remembered && Here.Model == Model && Here.Twin == Twin) {
                Free = static_cast<int>(Seat);
                break;
            }
            const bool Better =
                Free == NoPlayer ||
                (seats_[static_cast<std::size_t>(Free)].Remembered && !Here.Remembered);
            if (Here.Pad == NoPad && Better) {
                Free = static_cast<int>(Seat);
            }
        }
        if (Free != NoPlayer) {
            seats_[static_cast<std::size_t>(Free)] = PadSeat{Model, Twin, Pad, 0, 0, true};
        }
        return Pad;
    }

    // A pad unplugged: its player's keys are let go, and the player waits for it.
    void Disconnect(int Pad)
    {
        if (PadSeat* Seat = SeatOf(Pad); Seat != nullptr) {
            Seat->Pad = NoPad;
            Seat->Buttons = 0;
            Seat->Stick = 0;
        }
        if (Pad >= 0 && static_cast<std::size_t>(Pad) < MaxPads) {
            pads_[static_cast<std::size_t>(Pad)].Here = false;
        }
    }

    // The pad's new state: Press(key) for each key it presses, in PadButton's order. A pad
    // with no player presses nothing.
    template <class KeyPress> void Change(int Pad, const PadState& Now, KeyPress&& Press)
    {
        PadSeat* Seat = SeatOf(Pad);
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
    int PlayerOf(int Pad) const
    {
        for (std::size_t Seat = 0; Seat < Players; ++Seat) {
            if (Pad != NoPad && seats_[Seat].Pad == Pad) {
                return static_cast<int>(Seat);
            }
        }
        return NoPlayer;
    }

    // Whether a pad that plays a player is connected.
    bool AnyConnected() const { return seats_[0].Pad != NoPad || seats_[1].Pad != NoPad; }

private:
    struct ConnectedPad {
        std::uint64_t Model = 0;
        std::uint32_t Twin = 0;
        bool Here = false;
    };
    struct PadSeat {
        std::uint64_t Model = 0;
        std::uint32_t Twin = 0;
        int Pad = NoPad;           // the connected pad that plays it
        std::uint16_t Buttons = 0; // held at the last change
        std::uint16_t Stick = 0;   // where the stick pointed then
        bool Remembered = false;
    };

    bool Holds(std::uint64_t Model, std::uint32_t Twin) const
    {
        for (const ConnectedPad& Pad : pads_) {
            if (Pad.Here && Pad.Model == Model && Pad.Twin == Twin) {
                return true;
            }
        }
        return false;
    }

    PadSeat* SeatOf(int Pad)
    {
        for (PadSeat& Seat : seats_) {
            if (Pad != NoPad && Seat.Pad == Pad) {
                return &Seat;
            }
        }
        return nullptr;
    }

    std::array<ConnectedPad, MaxPads> pads_{};
    std::array<PadSeat, Players> seats_{};
};

} // namespace program
