#pragma once

#include "duel/game.h"
#include "program/gamepads.h"
#include "web/browser_clock.h"
#include "web/canvas_field.h"
#include "web/changed_rects.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace web {

// The page's window: the field on its canvas, the clock, and the duel they drive. After each
// key and each call of the timer it puts what changed on the canvas, and only that.
class TForm1 {
public:
    TForm1();
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    CanvasField Image1;
    BrowserClock Timer1;
    duel::Duel Game;
    // The page writes each key's KeyboardEvent.code here (ASCII) before FormKeyDown.
    std::array<char, 32> KeyCode{};

    // Runs once, when the page is ready for it.
    void FormCreate();
    // A key went down; true if it is one of the game's own keys.
    bool FormKeyDown(std::string_view Code);
    // A pad as the page read it, known by Identity: on its first reading, on a later one, or
    // gone. What it presses goes to the game as its player's keys do where Acts (the page
    // shown, no error box over it); otherwise what it holds only counts as held, and presses
    // nothing when it may act again. Returns its player (0 red, 1 green) or Gamepads::NoPlayer.
    enum class PadReading { Gone, Held, Came };
    int FormPad(std::uint64_t Identity, PadReading Reading, const program::PadState& Now,
                bool Acts);
    // A call of the page's timer, owing Due ticks (more than one when the page was hidden).
    void Timer1Timer(std::int32_t Due = 1);
    void ShowTitle();

private:
    // The key path of keys and pads alike.
    void KeyDown(std::uint16_t Key);
    void ShowChanges();

    // What changed since it was last put on the canvas; at first, the whole field.
    ChangedRects changed_;
    program::Gamepads pads_;
};

} // namespace web
