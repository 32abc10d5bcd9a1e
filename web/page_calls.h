#pragma once

#include "program/own_texts.h"

#include <cstdint>
#include <span>
#include <string_view>

// What the module asks of the page's own script (page/page_calls.js).
namespace web {

class TForm1;

// Hands the page the form it drives: where the field's pixels are, where to write a key's
// code and a pad's id, and which of a pad's buttons are Start. (The page lays the window's box
// out before the module starts, by the sizes in the game's facts the build gives it.)
void AttachPage(TForm1& Form);
// Puts a rectangle of the field's pixels on the canvas, and only that.
void PutFieldRect(std::int32_t X, std::int32_t Y, std::int32_t Width, std::int32_t Height);
// The texts now on the field, said to screen readers in the game's own words as they are shown.
void SayFieldTexts(std::span<const program::PlacedText> Texts);
// The platform's error box: a box of the page's own over the field (a browser's alert has no
// title of ours), Caption in its title bar, Message under it, and OK alone.
void ShowErrorBox(std::string_view Caption, std::string_view Message);
// Whether a game runs, for the page to keep the screen awake while one does.
void ShowGameRuns(bool Runs);

} // namespace web
