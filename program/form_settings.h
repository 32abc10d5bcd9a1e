#pragma once

#include "duel/field.h"

#include <cstdint>
#include <string_view>

// The main window's stored settings, the same for every front end.
namespace program {

// The window's caption and the application's title (the name on the task bar).
inline constexpr std::string_view Caption = "Зорвени";

// Where the window opens, in screen pixels.
inline constexpr std::int32_t StoredLeft = 283;
inline constexpr std::int32_t StoredTop = 116;
// The stored outer size, frame and caption included, as Windows counts it.
inline constexpr std::int32_t StoredWidth = 315;
inline constexpr std::int32_t StoredHeight = 344;
// The client area that outer size leaves inside the standard sizeable frame: what a toolkit
// that sizes windows by their client area asks for.
inline constexpr std::int32_t StoredClientWidth = 307;
inline constexpr std::int32_t StoredClientHeight = 317;

// Image1 sits this far in from the client area's top-left corner, at its natural size.
inline constexpr std::int32_t ImageMargin = 8;
// The field and its margin: a client area smaller than this scrolls in that direction.
inline constexpr std::int32_t SheetSize = ImageMargin + duel::FieldSize;

} // namespace program
