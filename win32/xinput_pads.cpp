#include "win32/xinput_pads.h"

#include <algorithm>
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

float StickAxis(SHORT Value)
{
    return std::max(-1.0F, static_cast<float>(Value) / 32767.0F);
}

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
    static constexpr std::array<std::pair<WORD, std::uint16_t>, 8> Buttons{{
        {XINPUT_GAMEPAD_DPAD_UP, program::PadUp},
        {XINPUT_GAMEPAD_DPAD_DOWN, program::PadDown},
        {XINPUT_GAMEPAD_DPAD_LEFT, program::PadLeft},
        {XINPUT_GAMEPAD_DPAD_RIGHT, program::PadRight},
        {XINPUT_GAMEPAD_START, program::PadStart},
        {XINPUT_GAMEPAD_BACK, program::PadStart},
        {XINPUT_GAMEPAD_LEFT_SHOULDER, program::PadSlower},
        {XINPUT_GAMEPAD_RIGHT_SHOULDER, program::PadFaster},
    }};
    program::PadState State;
    for (const auto& [Bit, Button] : Buttons) {
        if ((Pad.wButtons & Bit) != 0) {
            State.Buttons |= Button;
        }
    }
    State.StickX = StickAxis(Pad.sThumbLX);
    State.StickY = -StickAxis(Pad.sThumbLY);
    return State;
}

XInputPads::XInputPads(PadReader Read, KeyPress Press)
    : read_(std::move(Read)), press_(std::move(Press)), poll_([this] {
          // A slow timer is the scan itself; a fast one scans when a second has passed.
          Poll(poll_.Interval() == ScanPeriod);
      })
{
    Pace();
}

void XInputPads::Activate(bool Active)
{
    if (Active == active_) {
        return;
    }
    if (Active && read_) {
        // Still inactive while read: what is held now is where the pads start from.
        Poll(true);
    }
    active_ = Active;
    Pace();
}

void XInputPads::DevicesChanged()
{
    if (read_) {
        Poll(true);
    }
}

void XInputPads::Poll(bool EverySlot)
{
    const ULONGLONG Now = GetTickCount64();
    if (EverySlot || Now - lastScan_ >= ScanPeriod) {
        EverySlot = true;
        lastScan_ = Now;
    }
    for (DWORD Slot = 0; Slot < XUSER_MAX_COUNT; ++Slot) {
        if (!connected_[Slot] && !EverySlot) {
            continue;
        }
        XINPUT_STATE State{};
        const bool Here = read_(Slot, State) == ERROR_SUCCESS;
        if (Here && !connected_[Slot]) {
            seats_.Connect(Slot);
        } else if (!Here && connected_[Slot]) {
            seats_.Disconnect(Slot);
        }
        connected_[Slot] = Here;
        if (Here) {
            seats_.Change(Slot, ToPadState(State.Gamepad), [this](std::uint16_t Key) {
                if (active_) {
                    press_(Key);
                }
            });
        }
    }
    Pace();
}

void XInputPads::Pace()
{
    try {
        poll_.SetInterval(active_ && seats_.AnyConnected() ? PlayPeriod : ScanPeriod);
        poll_.SetEnabled(static_cast<bool>(read_));
    } catch (const duel::ClockError&) {
        // Windows gave no timer: the pads are read again when the window is activated or a
        // device comes; the keyboard plays on.
    }
}

} // namespace win32
