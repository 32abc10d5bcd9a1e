#pragma once

#include "program/shared_form.h"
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

// The four XInput slots, each slot one pad, read on a timer of their own on the form's window
// and handed to the form as each pad's reading. A pad in play in the active window is read at
// every tick of Windows' clock; the empty slots, costly to read, once a second; with no pad
// the timer wakes once a second, and never with no XInput.
class XInputPads {
public:
    // The pads' timer on the form's window: its WM_TIMER goes to TimerFired.
    static constexpr UINT_PTR TimerId = 1;

    XInputPads(program::SharedForm& Form, PadReader Read);
    XInputPads(const XInputPads&) = delete;
    XInputPads& operator=(const XInputPads&) = delete;

    // The form's window is made: the pads' timer starts on it.
    void Start(HWND Window);
    // Every slot read now, as it stands: Windows says a device came or went, or the window is
    // becoming active (read before it counts as active, what a pad holds then is no press).
    void ReadAll();
    // The timer at the pace the pads and the window want now (the window became active or
    // inactive).
    void Pace();
    void TimerFired();

    // How often the slots are read now (milliseconds; 0: never).
    std::uint32_t PollPeriod() const { return period_; }

private:
    void Poll(bool EverySlot);

    program::SharedForm& form_;
    PadReader read_;
    // The seats' number of the pad in each slot, or NoPad.
    std::array<int, XUSER_MAX_COUNT> pads_;
    ULONGLONG lastScan_ = 0;
    HWND window_ = nullptr;
    std::uint32_t period_ = 0;
};

} // namespace win32
