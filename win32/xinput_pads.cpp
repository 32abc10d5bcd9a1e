#include "win32/xinput_pads.h"

#include <memory>
#include <type_traits>
#include <utility>

namespace win32 {

namespace {

// Empty slots are read once a second: on Windows each read of one looks for a device anew.
constexpr std::uint32_t ScanPeriod = 1000;
// A pad in play is read at each tick of Windows' clock, which runs a timer this short at its
// resolution (15.6 ms, or less where a program asked for finer): a press held for a frame
// (16 ms) is read at least once. XInputGetKeystroke is no queue to count on between reads:
// Wine's makes its keystrokes from the state it finds at the call, and xinput9_1_0 has none.
constexpr std::uint32_t PlayPeriod = USER_TIMER_MINIMUM;

using GetStateFunction = DWORD(WINAPI*)(DWORD, XINPUT_STATE*);

// XInput's buttons the game answers; Back starts a game too.
constexpr program::PlatformButton PadButtons[] = {
    {XINPUT_GAMEPAD_DPAD_UP, program::PadUp},
    {XINPUT_GAMEPAD_DPAD_DOWN, program::PadDown},
    {XINPUT_GAMEPAD_DPAD_LEFT, program::PadLeft},
    {XINPUT_GAMEPAD_DPAD_RIGHT, program::PadRight},
    {XINPUT_GAMEPAD_START, program::PadStart},
    {XINPUT_GAMEPAD_BACK, program::PadStart},
    {XINPUT_GAMEPAD_LEFT_SHOULDER, program::PadSlower},
    {XINPUT_GAMEPAD_RIGHT_SHOULDER, program::PadFaster},
};

} // namespace

PadReader SystemPadReader()
{
    for (const wchar_t* Name : {L"xinput1_4.dll", L"xinput9_1_0.dll"}) {
        const HMODULE Module = LoadLibraryExW(Name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (Module == nullptr) {
            continue;
        }
        // Through the plain function type that casts to any other without a warning.
        const auto GetState = reinterpret_cast<GetStateFunction>(
            reinterpret_cast<void (*)()>(GetProcAddress(Module, "XInputGetState")));
        // The reader and its copies keep the library loaded.
        const std::shared_ptr<std::remove_pointer_t<HMODULE>> Library(Module, &FreeLibrary);
        if (GetState != nullptr) {
            return [Library, GetState](DWORD Slot, XINPUT_STATE& State) {
                return GetState(Slot, &State);
            };
        }
    }
    return {};
}

program::PadState ToPadState(const XINPUT_GAMEPAD& Pad)
{
    return {program::PadButtonsHeld(Pad.wButtons, PadButtons), program::StickAxis(Pad.sThumbLX),
            -program::StickAxis(Pad.sThumbLY)};
}

XInputPads::XInputPads(program::SharedForm& Form, PadReader Read)
    : form_(Form), read_(std::move(Read))
{
    pads_.fill(program::Gamepads::NoPad);
}

void XInputPads::Start(HWND Window)
{
    window_ = Window;
    Pace();
}

void XInputPads::ReadAll()
{
    if (read_) {
        Poll(true);
    }
}

void XInputPads::TimerFired()
{
    // A slow timer is the scan itself; a fast one scans when a second has passed.
    Poll(period_ == ScanPeriod);
}

void XInputPads::Poll(bool EverySlot)
{
    const ULONGLONG Now = GetTickCount64();
    if (EverySlot || Now - lastScan_ >= ScanPeriod) {
        EverySlot = true;
        lastScan_ = Now;
    }
    for (DWORD Slot = 0; Slot < XUSER_MAX_COUNT; ++Slot) {
        int& Pad = pads_[Slot];
        const bool Was = Pad != program::Gamepads::NoPad;
        if (!Was && !EverySlot) {
            continue;
        }
        XINPUT_STATE State{};
        const bool Here = read_(Slot, State) == ERROR_SUCCESS;
        if (Here && !Was) {
            // A slot holds one pad at a time: the slot is the pad's model.
            Pad = form_.Seats.Connect(Slot);
        } else if (!Here && Was) {
            form_.Seats.Disconnect(Pad);
            Pad = program::Gamepads::NoPad;
        }
        if (Here) {
            form_.PadRead(Pad, ToPadState(State.Gamepad));
        }
    }
    Pace();
}

void XInputPads::Pace()
{
    std::uint32_t Period = 0;
    if (read_ && window_ != nullptr) {
        Period = form_.IsActive() && form_.Seats.AnyConnected() ? PlayPeriod : ScanPeriod;
    }
    if (Period == period_) {
        return;
    }
    if (Period == 0) {
        KillTimer(window_, TimerId);
    } else if (SetTimer(window_, TimerId, Period, nullptr) == 0) {
        // Windows gave no timer: the pads are read again when the window is activated or a
        // device comes; the keyboard plays on.
        Period = 0;
    }
    period_ = Period;
}

} // namespace win32
