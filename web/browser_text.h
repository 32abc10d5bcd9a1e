#pragma once

#include "program/text_mask.h"

#include <cstdint>
#include <string_view>
#include <vector>

// Texts the build did not render, drawn with the browser's own font into the same kind of mask
// and with no grey pixels. The game itself writes none: this serves any other text.
namespace web {

std::int32_t BrowserTextWidth(std::string_view Utf8);

// Renders into Bits (resized as needed) a box Width by Height with the text on a baseline at
// the font's ascent.
program::TextMaskView RenderBrowserText(std::string_view Utf8, std::int32_t Width, std::int32_t Height,
                               std::vector<std::uint8_t>& Bits);

} // namespace web
