#pragma once

#include "program/gamepads.h"
#include "win32/window_timer.h"
#include "win32/windows_api.h"

#include <array>
#include <cstdint>
#include <functional>
#include <xinput.h>

namespace win32 {

// Reads one XInput slot as XInputGetState does: ERROR_SUCCESS and the pad's state, or another
// code (ERROR_DEVICE_NOT_CONNECTED) for an empty slot.
using PadReader = std::function<DWORD(DWORD Slot, XINPUT_STATE& State)>;

// XInputGetState of the system's own XInput (xinput1_4.dll, else xinput9_1_0.dll), taken from
// the system folder only; empty where Windows has neither, and then no pad plays.
PadReader SystemPadReader();

// A pad as XInput reports it, as the players' pads: the d-pad and the left stick, Start and
// Back, the shoulders. XInput's stick counts up as positive.
program::PadState ToPadState(const XINPUT_GAMEPAD& Pad);

// The four XInput slots as players' pads, each slot one pad: reads them on a timer of its own
// and hands each change to the seats, which press the keys (Press) while the window is active.
// A pad in play is read at every tick of Windows' clock; the empty slots, costly to read, once
// a second; with no pad the timer wakes once a second, and never with no XInput.
class XInputPads {
public:
    using KeyPress = std::function<void(std::uint16_t VirtualKey)>;

    XInputPads(PadReader Read, KeyPress Press);

    // The window became active or inactive. What a pad holds as its window becomes active is
    // no press: only what it presses after.
    void Activate(bool Active);
    // Windows says a device came or went: every slot is read now.
    void DevicesChanged();

    // How often the slots are read now (milliseconds; 0: never).
    std::uint32_t PollPeriod() const { return poll_.Enabled() ? poll_.Interval() : 0; }

private:
    void Poll(bool EverySlot);
    void Pace();

    PadReader read_;
    KeyPress press_;
    program::Gamepads seats_;
    std::array<bool, XUSER_MAX_COUNT> connected_{};
    ULONGLONG lastScan_ = 0;
    bool active_ = false;
    WindowTimer poll_;
};

} // namespace win32
