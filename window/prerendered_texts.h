#pragma once

#include "window/text_mask.h"

#include <cstdint>
#include <span>
#include <string_view>

// The program's own texts, rendered into masks when the program is built, so that showing
// them needs no font at run time and the title screen's first paint loads none.
struct PrerenderedText {
    std::string_view Utf8;
    TextMaskView Mask;
};

// All of them; the table is written by zorveni_text_mask_tool.
std::span<const PrerenderedText> PrerenderedTexts();

// The mask of Utf8 if it is one of them, else null.
inline const TextMaskView* FindPrerenderedText(std::string_view Utf8)
{
    for (const PrerenderedText& Text : PrerenderedTexts()) {
        if (Text.Utf8 == Utf8) {
            return &Text.Mask;
        }
    }
    return nullptr;
}
