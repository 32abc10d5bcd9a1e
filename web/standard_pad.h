#pragma once

#include "program/gamepads.h"

#include <cstdint>

// A pad of the browser's standard mapping as the players' pads: the page hands the module the
// buttons pressed, a bit each by the mapping's numbering, and the left stick as it reads it.
namespace web {

constexpr std::uint32_t StandardButton(unsigned Index)
{
    return 1U << Index;
}

// The standard mapping's buttons the game answers: the d-pad, Start and the back button (which
// starts a game too), the shoulders.
inline constexpr program::PlatformButton StandardButtons[] = {
    {StandardButton(12), program::PadUp},    {StandardButton(13), program::PadDown},
    {StandardButton(14), program::PadLeft},  {StandardButton(15), program::PadRight},
    {StandardButton(9), program::PadStart},  {StandardButton(8), program::PadStart},
    {StandardButton(4), program::PadSlower}, {StandardButton(5), program::PadFaster},
};

// The standard buttons that are Start: the page's error box closes at one, as at Space.
constexpr std::uint32_t StandardStartButtons()
{
    std::uint32_t Start = 0;
    for (const program::PlatformButton& Button : StandardButtons) {
        Start |= Button.Pad == program::PadStart ? Button.Bit : 0U;
    }
    return Start;
}

// The stick's axes come from the browser from -1 to 1 already.
constexpr program::PadState ToPadState(std::uint32_t Pressed, float StickX, float StickY)
{
    return {program::PadButtonsHeld(Pressed, StandardButtons), StickX, StickY};
}

} // namespace web
