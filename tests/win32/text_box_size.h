#pragma once

#include "program/text_mask.h"
#include "win32/windows_api.h"

#include <string_view>

// The box the Windows field paints for a text before any cut at the field's edges: its mask's
// size, empty for a text that is not the program's own.
inline SIZE TextBoxSize(std::string_view Utf8)
{
    const program::TextMaskView* Mask = program::FindPrerenderedText(Utf8);
    return Mask != nullptr ? SIZE{Mask->Width, Mask->Height} : SIZE{0, 0};
}
