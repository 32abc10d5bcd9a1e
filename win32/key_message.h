#pragma once

#include "win32/windows_api.h"

#include <array>
#include <cstdint>

namespace win32 {

// The virtual-key code the duel gets for a key-down message (WM_KEYDOWN or WM_SYSKEYDOWN).
// W, A, S and D go by their physical keys, told by the scan code in the message, so that any
// layout steers the same (Russian: Ц, Ф, Ы, В); a W, A, S or D printed elsewhere (AZERTY's A on
// the Q key) does not steer. A key that comes without a scan code (sent by its virtual-key code
// alone, as some remote desktops and input tools do) goes by that code. Every other key keeps
// the code Windows gave it.

struct PhysicalKey {
    std::uint8_t ScanCode;
    std::uint16_t VirtualKey;
};

// Scan codes of the PC keyboard (set 1), as Windows reports them in bits 16 to 23.
inline constexpr std::array<PhysicalKey, 4> SteeringKeys{{
    {0x11, 'W'},
    {0x1E, 'A'},
    {0x1F, 'S'},
    {0x20, 'D'},
}};

constexpr std::uint16_t VirtualKeyOf(WPARAM WParam, LPARAM LParam)
{
    const auto Key = static_cast<std::uint16_t>(WParam & 0xFFFF);
    const auto Bits = static_cast<std::uint32_t>(LParam);
    const auto ScanCode = static_cast<std::uint8_t>((Bits >> 16) & 0xFF);
    // Keys with the extended bit (multimedia keys among them) share scan codes with letters.
    const bool Extended = (Bits & (1U << 24)) != 0;
    for (const PhysicalKey& Entry : SteeringKeys) {
        if (!Extended && Entry.ScanCode == ScanCode) {
            return Entry.VirtualKey;
        }
    }
    // With a scan code to go by, only the physical positions steer.
    for (const PhysicalKey& Entry : SteeringKeys) {
        if (ScanCode != 0 && Entry.VirtualKey == Key) {
            return 0;
        }
    }
    return Key;
}

} // namespace win32
